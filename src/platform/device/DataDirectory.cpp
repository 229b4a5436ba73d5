/*
 * Chooses the data folder afresh on every Get: the override first, then the environment, then the
 * user's account entry. The override lives in a function-local static behind a mutex, so Get and
 * Set may run on different threads.
 */
#include "device/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& Override() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, or the result would be a path relative to the working folder.
    if (home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path DataDirectory::Get() {
    {
        const std::lock_guard lock(OverrideMutex());
        if (!Override().empty()) return Override();
    }
    // The XDG rules say a relative value is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "dizor";
    return HomeDirectory() / ".local" / "share" / "dizor";
}

void DataDirectory::Set(const std::filesystem::path& directory) {
    const std::lock_guard lock(OverrideMutex());
    Override() = directory;
}
