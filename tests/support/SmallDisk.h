#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

// A real file system of a few hundred kilobytes (tmpfs) on a fresh folder, to be filled up or
// made read-only while a store lives on it. Mounting needs the right to (root in the build
// container); without it `why` says so and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes) : options("size=" + std::to_string(bytes)) {
        if (folder.path.empty()) {
            why = "no temporary folder";
        } else if (mount("tmpfs", folder.path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = std::string("cannot mount a small file system here: ") + std::strerror(errno);
        } else {
            mounted = true;
        }
    }
    ~SmallDisk() {
        if (mounted) umount2(folder.path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& child) const { return folder / child; }

    // Writes a filler file until the disk has no space left; true when it is full.
    bool Fill() {
        const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return false;
        char block[4096] = {};
        while (write(fd, block, sizeof block) > 0) {
        }
        const bool full = errno == ENOSPC;
        close(fd);
        return full;
    }
    void FreeSpace() { std::filesystem::remove(folder / "filler"); }

    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", folder.path.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }

    std::string why;  // empty when mounted

private:
    TempFolder folder;
    std::string options;
    bool mounted = false;
};
