/*
 * Checks an address in stages, then hands it to a separate opener process. IsOpenableUrl tests
 * length and characters first, then the scheme and authority as written, and last what curl
 * parses, so the later checks see only short, plain ASCII. OpenUrl takes a copy of the opener's
 * name under a mutex and spawns it, and a detached thread waits for that process to end.
 */
#include "device/OpenUrl.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "scene/Log.h"

extern char** environ;

namespace {

constexpr std::size_t kMaxUrlLength = 8192;
constexpr std::string_view kDefaultOpener = "xdg-open";

std::mutex& OpenerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& OpenerProgram() {
    static std::string program(kDefaultOpener);
    return program;
}

// RFC 3986 allows letters, digits, "-._~", the delimiters ":/?#[]@!$&'()*+,;=" and "%".
bool IsUrlCharacter(char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    // strchr also matches the string's terminating null, so without the first test a zero byte
    // would pass.
    return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool HasHttpSchemeAndHost(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    ok = ok && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    ok = ok && curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    // The && chain reads scheme and host only after curl has filled them; otherwise they may still
    // be null, which curl_free accepts.
    ok = ok && (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0) && host[0] != '\0';
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return ok;
}

// curl accepts "example.com" and "https:///x" and guesses the rest; an address we open must
// name its scheme and its host itself.
bool HasSchemeAndAuthority(std::string_view url) {
    std::string head(url.substr(0, 8));
    for (char& c : head)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::size_t schemeEnd = head.starts_with("http://") ? 7 : head.starts_with("https://") ? 8 : 0;
    if (schemeEnd == 0) return false;
    const std::size_t authorityEnd = url.find_first_of("/?#", schemeEnd);
    return authorityEnd != schemeEnd && schemeEnd < url.size();
}

std::string Printable(std::string_view url) {
    std::string text;
    // Line breaks and other unprintable bytes become '?', so a refused address stays on one log
    // line.
    for (const char c : url.substr(0, 200))
        text += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (url.size() > 200) text += "...";
    return text;
}

bool Spawn(const std::string& program, const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser should not inherit the game's files and sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string argument0 = program;
    std::string argument1 = url;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("OpenUrl: cannot start " + program + " (" + std::strerror(error) + ")");
        return false;
    }
    // Reap the opener whenever it ends so that it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (const char c : url) {
        if (!IsUrlCharacter(c)) return false;
    }
    return HasSchemeAndAuthority(url) && HasHttpSchemeAndHost(std::string(url));
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl: refused \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    return Spawn(UrlOpener(), std::string(url));
}

void SetUrlOpener(std::string program) {
    const std::lock_guard lock(OpenerMutex());
    OpenerProgram() = program.empty() ? std::string(kDefaultOpener) : std::move(program);
}

std::string UrlOpener() {
    const std::lock_guard lock(OpenerMutex());
    return OpenerProgram();
}
