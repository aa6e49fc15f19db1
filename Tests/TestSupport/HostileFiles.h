// Things that can stand where the system expects one of its files, each of which once hung a
// start, exhausted its memory or let a later save drop what it hid; and a fingerprint of what
// stands at a path, to show that it was left exactly as it was.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace wynfold::testing {

enum class HostileFile {
    fifo,             // open() without O_NONBLOCK waits for a writer forever
    linkToDevZero,    // reading it never ends
    hundredMegabytes, // a valid text padded to 100 MB
    duplicateKeys,    // a valid text whose first object names one key twice
    nulThenJunk,      // a valid text, a NUL byte, then anything
    deepNesting,      // 100,000 nested arrays
    folder,           // a folder of that name
    noReadPermission, // a valid text its owner may not read (see FileModesEnforced for root)
};

std::vector<HostileFile> allHostileFiles();
std::string nameOf(HostileFile file);

// Puts `file` at `path`; `validText` is a text the reader would take, for the kinds built on one.
void place(HostileFile file, const std::filesystem::path& path, const std::string& validText);

// What stands at a path, as far as a reader could change it.
struct Fingerprint {
    std::filesystem::file_type type = std::filesystem::file_type::not_found;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    mode_t mode = 0;
    std::optional<std::string> content; // regular files up to 1 MiB that may be read
    std::optional<std::string> linkTarget;

    bool operator==(const Fingerprint& other) const;
};

Fingerprint fingerprintOf(const std::filesystem::path& path);

} // namespace wynfold::testing
