// The symbol-table search reads nothing outside the image file, whatever the file claims.
#include "Platform/SkyLight/SkyLight.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldSystem/ElfSymbolTable.h"
#include "WynfoldSystem/LoadedImage.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <random>
#include <span>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace wynfold {
namespace {

using Image = std::vector<std::uint8_t>;

// Returns a copy of the library file that tests may alter freely. The read is limited to 256 MiB,
// and both the result and the value inside it must be present before the double dereference.
Image libraryImage() {
    auto bytes = readWholeFile(WYNFOLD_SKYLIGHT, std::size_t{256} << 20);
    EXPECT_TRUE(bytes && bytes.value());
    const auto& text = **bytes;
    return Image(text.begin(), text.end());
}

// Looks up the same name every time, so a differing result can come only from the bytes of the
// image.
std::optional<std::uint64_t> search(const Image& image) {
    return findLocalFunctionSymbol(image, SLS_PERFORM_SYMBOL);
}

// Copies the record out because an offset in a byte vector need not be aligned for it. The offset
// is not checked: the whole record must lie inside the image.
template <class Record> Record readAt(const Image& image, std::size_t offset) {
    Record record;
    std::memcpy(&record, image.data() + offset, sizeof record);
    return record;
}

// Overwrites bytes in place and never grows the image, so the same bounds apply as for readAt.
template <class Record> void writeAt(Image& image, std::size_t offset, const Record& record) {
    std::memcpy(image.data() + offset, &record, sizeof record);
}

// The offset of the section header of the first section of `type`.
std::size_t sectionHeaderOffset(const Image& image, std::uint32_t type) {
    const auto header = readAt<Elf64_Ehdr>(image, 0);
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        // Headers lie back to back, 64 bytes each, so header 3 starts 192 bytes after e_shoff.
        const std::size_t offset = header.e_shoff + i * sizeof(Elf64_Shdr);
        if (readAt<Elf64_Shdr>(image, offset).sh_type == type)
            return offset;
    }
    ADD_FAILURE() << "no section of type " << type;
    // Offset 0 is the ELF header, never a section header; the recorded failure marks the result as
    // unusable.
    return 0;
}

TEST(ElfSymbolTable, FindsTheInternalPerformFunctionOnlyByItsExactName) {
    const Image image = libraryImage();
    EXPECT_TRUE(search(image));
    // This name stops after the function's 54 letters, without the parameter types that follow in
    // a mangled name, so a match by prefix would wrongly accept it.
    EXPECT_FALSE(findLocalFunctionSymbol(
        image, "_ZL54SLSPerformAsynchronousBridgedWindowManagementOperation"));
    EXPECT_FALSE(findLocalFunctionSymbol(image, "SLSMainConnectionID"))
        << "a global symbol is not local";
}

TEST(ElfSymbolTable, DamagedImagesGiveNotFound) {
    const Image good = libraryImage();
    const auto symtab = sectionHeaderOffset(good, SHT_SYMTAB);
    const auto symtabHeader = readAt<Elf64_Shdr>(good, symtab);
    // The symbol table's sh_link is the index of the section holding its names. Going through it
    // finds the right string table, as a file can have several of the same type.
    const auto strtab =
        readAt<Elf64_Ehdr>(good, 0).e_shoff + symtabHeader.sh_link * sizeof(Elf64_Shdr);

    struct Damage {
        const char* name;
        std::function<void(Image&)> apply;
    };
    const Damage damages[] = {
        {"empty file", [](Image& image) { image.clear(); }},
        {"cut inside the header", [](Image& image) { image.resize(40); }},
        {"cut before the section headers",
         [](Image& image) { image.resize(readAt<Elf64_Ehdr>(image, 0).e_shoff + 10); }},
        {"section headers beyond the file",
         [](Image& image) {
             auto header = readAt<Elf64_Ehdr>(image, 0);
             // The table starts inside the file, but only 8 of a header's 64 bytes fit.
             header.e_shoff = image.size() - 8;
             writeAt(image, 0, header);
         }},
        {"section count overflowing",
         [](Image& image) {
             auto header = readAt<Elf64_Ehdr>(image, 0);
             // Adding one 64-byte header wraps around to 47, so a check of offset plus size
             // against the file size would pass.
             header.e_shoff = UINT64_MAX - 16;
             writeAt(image, 0, header);
         }},
        {"symbol table beyond the file",
         [&](Image& image) {
             auto section = readAt<Elf64_Shdr>(image, symtab);
             // Exactly one 24-byte symbol still fits; the rest of the table lies beyond the end.
             section.sh_offset = image.size() - sizeof(Elf64_Sym);
             writeAt(image, symtab, section);
         }},
        {"symbol table size overflowing",
         [&](Image& image) {
             auto section = readAt<Elf64_Shdr>(image, symtab);
             // The size equals minus 8 modulo 2^64, so offset plus size wraps to 8 below the
             // offset and looks harmless.
             section.sh_size = UINT64_MAX - 7;
             writeAt(image, symtab, section);
         }},
        {"string table outside the file",
         [&](Image& image) {
             auto section = readAt<Elf64_Shdr>(image, strtab);
             // A table as long as the file that does not start at offset 0 must run past the end.
             section.sh_size = image.size();
             writeAt(image, strtab, section);
         }},
        {"string table link out of range",
         [&](Image& image) {
             auto section = readAt<Elf64_Shdr>(image, symtab);
             section.sh_link = 60000;
             writeAt(image, symtab, section);
         }},
        {"wrong entry size",
         [&](Image& image) {
             auto section = readAt<Elf64_Shdr>(image, symtab);
             // A 64-bit symbol takes 24 bytes; steps of 8 would read records from the middle of
             // others.
             section.sh_entsize = 8;
             writeAt(image, symtab, section);
         }},
        {"string table ends inside the name",
         [&](Image& image) {
             auto section = readAt<Elf64_Shdr>(image, strtab);
             // One byte holds only the empty name, so the name looked for starts past the end of
             // the table.
             section.sh_size = 1;
             writeAt(image, strtab, section);
         }},
        {"not 64-bit", [](Image& image) { image[EI_CLASS] = ELFCLASS32; }},
    };
    for (const auto& damage : damages) {
        // Each damage gets a fresh copy, so faults don't add up and the offsets measured in the
        // good image stay valid.
        Image image = good;
        damage.apply(image);
        EXPECT_FALSE(search(image)) << damage.name;
    }
}

// A copy of an image that ends right before an inaccessible page, so that a read past its end
// stops the test in every build, not only under AddressSanitizer.
class GuardedCopy {
public:
    explicit GuardedCopy(const Image& image) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages, then adds one for the guard. With 4096-byte pages, 5000 bytes
        // need two data pages, 12288 bytes in all; an empty image gets the guard page alone.
        const std::size_t dataPages = (image.size() + page - 1) / page;
        length_ = (dataPages + 1) * page;
        auto* mapped =
            ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(mapped, MAP_FAILED);
        base_ = static_cast<std::uint8_t*>(mapped);
        EXPECT_EQ(::mprotect(base_ + dataPages * page, page, PROT_NONE), 0);
        // Places the end of the data, not its start, at the page boundary: in that example it
        // begins at 3192 and ends at 8192. The start can therefore be unaligned.
        bytes_ = std::span(base_ + dataPages * page - image.size(), image.size());
        std::memcpy(bytes_.data(), image.data(), image.size());
    }
    ~GuardedCopy() { ::munmap(base_, length_); }
    // A second owner would unmap the same pages again.
    GuardedCopy(const GuardedCopy&) = delete;
    GuardedCopy& operator=(const GuardedCopy&) = delete;

    // The view is valid only while this object lives.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::uint8_t* base_ = nullptr;
    std::size_t length_ = 0;
    std::span<std::uint8_t> bytes_;
};

TEST(ElfSymbolTable, RandomlyCorruptedImagesNeverReadPastTheirEndNorInventASymbol) {
    const Image good = libraryImage();
    const auto expected = search(good);
    ASSERT_TRUE(expected);
    // The fixed seed repeats the same damage on every run, so a reported round number can be
    // reproduced.
    std::mt19937 random(20261214);
    for (int round = 0; round < 300; ++round) {
        Image image = good;
        if (round % 3 == 0)
            image.resize(random() % image.size());
        // A cut can leave nothing, and the empty check then prevents a remainder by zero. Flips
        // stay within the first 4096 bytes, where the ELF header lies.
        for (int flip = 0; flip < 8 && !image.empty(); ++flip)
            image[random() % std::min<std::size_t>(image.size(), 4096)] ^=
                static_cast<std::uint8_t>(random());
        const GuardedCopy copy(image);
        const auto found = findLocalFunctionSymbol(copy.bytes(), SLS_PERFORM_SYMBOL);
        // The heap copy is where AddressSanitizer also sees a read before the start.
        EXPECT_EQ(search(image), found);
        // Damage to the headers hides the symbol or leaves it as it was; it never names
        // another address.
        if (found) {
            EXPECT_EQ(*found, *expected) << "round " << round;
        }
    }
}

TEST(LoadedImage, OnlyAddressesInsideTheImagesCodeAreCode) {
    // The library must be loaded before findLoadedImage can find it among the images of the
    // process.
    void* library = ::dlopen(WYNFOLD_SKYLIGHT, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << ::dlerror();
    const auto image = findLoadedImage("libSkyLight.so");
    ASSERT_TRUE(image);
    const auto symbol = search(libraryImage());
    ASSERT_TRUE(symbol);

    // The symbol value from the file is relative to the image, so the load bias turns it into an
    // address in this process.
    EXPECT_TRUE(image->holdsCode(image->loadBias + *symbol)) << "the perform function";
    EXPECT_TRUE(image->holdsCode(
        reinterpret_cast<std::uintptr_t>(::dlsym(library, "SLSValueCreateWithJSON"))));
    EXPECT_FALSE(image->holdsCode(image->loadBias)) << "the ELF header is not code";
    EXPECT_FALSE(image->holdsCode(0));
    EXPECT_FALSE(image->holdsCode(reinterpret_cast<std::uintptr_t>(&symbol))) << "the stack";
    EXPECT_FALSE(findLoadedImage("libNotLoaded.so"));
    ::dlclose(library);
}

} // namespace
} // namespace wynfold
