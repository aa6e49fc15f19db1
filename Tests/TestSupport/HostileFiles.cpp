/*
 * Makes files that are awkward to read, one per HostileFile value, and takes fingerprints that
 * show whether a path was changed. place() creates the file from a text the reader would accept,
 * so that most kinds differ from a valid file in one respect only. fingerprintOf() can then be
 * called before and after the code under test and the two results compared.
 */
#include "TestSupport/HostileFiles.h"

#include "TestSupport/TemporaryFolder.h"

#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold::testing {

// Kept by hand: a new kind must be added here as well as to the switches in nameOf() and place().
std::vector<HostileFile> allHostileFiles() {
    return {HostileFile::fifo,          HostileFile::linkToDevZero,   HostileFile::hundredMegabytes,
            HostileFile::duplicateKeys, HostileFile::nulThenJunk,     HostileFile::deepNesting,
            HostileFile::folder,        HostileFile::noReadPermission};
}

std::string nameOf(HostileFile file) {
    switch (file) {
    case HostileFile::fifo:
        return "Fifo";
    case HostileFile::linkToDevZero:
        return "LinkToDevZero";
    case HostileFile::hundredMegabytes:
        return "HundredMegabytes";
    case HostileFile::duplicateKeys:
        return "DuplicateKeys";
    case HostileFile::nulThenJunk:
        return "NulThenJunk";
    case HostileFile::deepNesting:
        return "DeepNesting";
    case HostileFile::folder:
        return "Folder";
    case HostileFile::noReadPermission:
        return "NoReadPermission";
    }
    return "Unknown";
}

void place(HostileFile file, const std::filesystem::path& path, const std::string& validText) {
    std::filesystem::create_directories(path.parent_path());
    switch (file) {
    case HostileFile::fifo:
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("could not make a FIFO at " + path.string());
        return;
    case HostileFile::linkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        return;
    case HostileFile::hundredMegabytes: {
        std::ofstream stream(path, std::ios::binary);
        stream << validText;
        const std::string spaces(1 << 20, ' ');
        // Adds 100 × 1,048,576 spaces after the valid text, so only the size is unusual, not the
        // syntax.
        for (int megabyte = 0; megabyte < 100; ++megabyte)
            stream << spaces;
        return;
    }
    case HostileFile::duplicateKeys: {
        // Readers ignore keys they do not know, so without the duplicate the text is valid.
        auto text = validText;
        // Goes right after the first brace: {"a":1} becomes {"unknownKey":…,"unknownKey":…,"a":1}.
        // The inserted text ends in a comma, so the object must already hold a key.
        text.insert(text.find('{') + 1,
                    R"("unknownKey":{"bool":true},"unknownKey":{"bool":false},)");
        writeFile(path, text);
        return;
    }
    case HostileFile::nulThenJunk:
        // The NUL is built as a counted string, since a literal would end at it.
        writeFile(path, validText + std::string(1, '\0') + "junk that a lenient reader drops ]}");
        return;
    case HostileFile::deepNesting:
        writeFile(path, std::string(100'000, '[') + std::string(100'000, ']'));
        return;
    case HostileFile::folder:
        std::filesystem::create_directory(path);
        return;
    case HostileFile::noReadPermission:
        writeFile(path, validText);
        // Comes after the write and leaves the owner write permission only.
        std::filesystem::permissions(path, std::filesystem::perms::owner_write);
        return;
    }
}

bool Fingerprint::operator==(const Fingerprint& other) const {
    return type == other.type && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           mode == other.mode && content == other.content && linkTarget == other.linkTarget;
}

Fingerprint fingerprintOf(const std::filesystem::path& path) {
    Fingerprint print;
    std::error_code error;
    print.type = std::filesystem::symlink_status(path, error).type();
    struct stat status {};
    // Neither this nor symlink_status follows a link, so the link itself is described. For a
    // missing path the other fields keep their initial values.
    if (::lstat(path.c_str(), &status) != 0)
        return print;
    print.inode = status.st_ino;
    print.size = status.st_size;
    print.modified = status.st_mtim;
    print.mode = status.st_mode;
    if (S_ISLNK(status.st_mode))
        print.linkTarget = std::filesystem::read_symlink(path, error).string();
    // Only readable regular files up to 1 MiB are opened: a FIFO could block, and a larger file is
    // compared by its metadata alone.
    if (S_ISREG(status.st_mode) && status.st_size <= (1 << 20) && ::access(path.c_str(), R_OK) == 0)
        print.content = readFile(path);
    return print;
}

} // namespace wynfold::testing
