// A stored file is read only when it is a regular file within its size limit: nothing that can
// stand at its path makes the reader block or read without end.
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/HostileFiles.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::HostileFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Checks the three outcomes of readWholeFile: the text, an empty optional when nothing stands at
// the path, and an error for something that is there but cannot be read as a stored file. Each
// test puts one kind of thing in a temporary folder, reads it with a byte limit, and checks the
// error's kind and often its wording.
TEST(FileReading, TellsNoFileFromAFileAndReadsSymbolicLinksToFiles) {
    TemporaryFolder folder;
    EXPECT_EQ(readWholeFile(folder / "missing.json", 64).value(), std::nullopt);

    writeFile(folder / "setups.json", "[]");
    std::filesystem::create_symlink(folder / "setups.json", folder / "linked.json");
    EXPECT_EQ(readWholeFile(folder / "setups.json", 64).value(), "[]");
    EXPECT_EQ(readWholeFile(folder / "linked.json", 64).value(), "[]");
    EXPECT_EQ(readWholeFile(folder / "setups.json", 2).value(), "[]") << "the limit is inclusive";
}

TEST(FileReading, WhatIsNotARegularFileWithinTheLimitIsUnreadable) {
    TemporaryFolder folder;
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a plain
    // open and read would hang on either. The descriptions are what follows the path in the
    // message.
    const struct {
        HostileFile file;
        FileReadError::Kind kind;
        const char* description;
    } cases[] = {
        {HostileFile::fifo, FileReadError::Kind::notRegularFile, ": not a regular file"},
        {HostileFile::linkToDevZero, FileReadError::Kind::notRegularFile, ": not a regular file"},
        {HostileFile::folder, FileReadError::Kind::notRegularFile, ": not a regular file"},
        {HostileFile::hundredMegabytes, FileReadError::Kind::tooLarge, ": larger than 64 MiB"},
    };
    for (const auto& example : cases) {
        const auto path = folder / testing::nameOf(example.file);
        place(example.file, path, "[]");

        const auto read = readWholeFile(path, largeStoredFileLimit);

        ASSERT_FALSE(read) << testing::nameOf(example.file);
        EXPECT_EQ(read.error().kind, example.kind);
        EXPECT_EQ(read.error().description(), path.string() + example.description);
    }
}

// A dangling link is an error, unlike a missing file, which reads as no value: a caller can tell a
// first start from a file whose target has gone.
TEST(FileReading, ALinkToNothingIsUnreadableAndSaysWhereItLeads) {
    TemporaryFolder folder;
    // Relative, and a link to that link.
    std::filesystem::create_symlink("missing/setups.json", folder / "linked.json");
    std::filesystem::create_symlink(folder / "linked.json", folder / "twice.json");
    // A relative link counts from the folder it stands in, not from the working directory. Both
    // paths must report this end of the chain, not the link in between.
    const auto target = folder / "missing/setups.json";

    for (const auto& path : {folder / "linked.json", folder / "twice.json"}) {
        const auto read = readWholeFile(path, 64);

        ASSERT_FALSE(read) << path;
        EXPECT_EQ(read.error().kind, FileReadError::Kind::danglingLink);
        EXPECT_EQ(read.error().linkTarget, target);
        EXPECT_EQ(read.error().reason(),
                  path.string() + " is a link to " + target.string() + ", which is missing.");
    }
}

TEST(FileReading, AFileOneByteOverTheLimitIsRefused) {
    TemporaryFolder folder;
    const auto path = folder / "Local State";
    // The first size is exactly the limit and the second is one byte more.
    for (const std::uintmax_t size : {15'999'999u, 16'000'000u}) {
        writeFile(path, "");
        // Growing an empty file this way gives it its size without the test writing 16 MB itself.
        std::filesystem::resize_file(path, size);

        const auto read = readWholeFile(path, 15'999'999);

        if (size < 16'000'000) {
            ASSERT_TRUE(read);
            EXPECT_EQ(read->value().size(), size);
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().kind, FileReadError::Kind::tooLarge);
        }
    }
}

TEST(FileReading, AFileThatCannotBeOpenedIsUnreadable) {
    TemporaryFolder folder;
    place(HostileFile::noReadPermission, folder / "setups.json", "[]");

    // The lambda ends the enforced modes right after the read, before the checks and the folder's
    // clean-up. Root may read a file whatever its mode, so applies() has to hold for the refusal
    // to mean anything.
    const auto read = [&] {
        testing::FileModesEnforced modes;
        EXPECT_TRUE(modes.applies());
        return readWholeFile(folder / "setups.json", largeStoredFileLimit);
    }();

    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, FileReadError::Kind::system);
    EXPECT_EQ(read.error().code, std::errc::permission_denied);
}

} // namespace
} // namespace wynfold
