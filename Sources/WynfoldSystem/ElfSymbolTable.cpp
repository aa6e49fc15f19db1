/*
 * Looks up a local function by name in the bytes of a 64-bit little-endian ELF file. The file
 * header is checked first, then the section header table, then the first symbol table together
 * with the string table it links to. Records are copied out only after their range was checked,
 * and a failed check ends the search without a result.
 */
#include "WynfoldSystem/ElfSymbolTable.h"

#include <cstring>
#include <elf.h>

namespace wynfold {
namespace {

// The `count` records of `size` bytes each starting at `offset` lie wholly inside the file.
bool spans(std::span<const std::uint8_t> file, std::uint64_t offset, std::uint64_t count,
           std::uint64_t size) {
    // Tested before multiplying, because a wrapped product would look small: 2^60 records of 64
    // bytes make 2^66, which wraps to 0.
    if (size != 0 && count > UINT64_MAX / size)
        return false;
    const std::uint64_t length = count * size;
    // The subtraction cannot wrap once `offset` is within the file, whereas `offset + length`
    // could. In a file of 100 bytes, offset 90 leaves room for 10.
    return offset <= file.size() && length <= file.size() - offset;
}

// Does no check of its own, so the caller must have tested the range with spans. memcpy is used
// because a record may start at an offset that is not aligned for its type.
template <class Record> Record read(std::span<const std::uint8_t> file, std::uint64_t offset) {
    Record record;
    std::memcpy(&record, file.data() + offset, sizeof record);
    return record;
}

std::optional<Elf64_Shdr> section(std::span<const std::uint8_t> file, const Elf64_Ehdr& header,
                                  std::uint64_t index) {
    // The whole header table was checked before the first call, so an index below e_shnum keeps
    // the read inside the file. This also catches an sh_link that points past the last section.
    if (index >= header.e_shnum)
        return std::nullopt;
    return read<Elf64_Shdr>(file, header.e_shoff + index * sizeof(Elf64_Shdr));
}

// The symbol's name equals `name` and ends within the string table.
bool nameMatches(std::span<const std::uint8_t> strings, std::uint32_t offset,
                 std::string_view name) {
    if (offset == 0 || offset >= strings.size())
        return false;
    const auto remaining = strings.size() - offset;
    // The extra byte is the terminating zero, so text[name.size()] below is still inside the
    // table. With 5 bytes left, a name of four characters fits and one of five does not.
    if (remaining < name.size() + 1)
        return false;
    const auto* text = strings.data() + offset;
    if (std::memchr(text, 0, remaining) == nullptr)
        return false;
    return std::memcmp(text, name.data(), name.size()) == 0 && text[name.size()] == 0;
}

} // namespace

std::optional<std::uint64_t> findLocalFunctionSymbol(std::span<const std::uint8_t> file,
                                                     std::string_view name) {
    if (!spans(file, 0, 1, sizeof(Elf64_Ehdr)))
        return std::nullopt;
    const auto header = read<Elf64_Ehdr>(file, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        !spans(file, header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr)))
        return std::nullopt;

    for (std::uint64_t index = 0; index < header.e_shnum; ++index) {
        const auto symbols = section(file, header, index);
        // The first symbol table decides: once it was searched or found inconsistent, the function
        // returns without looking at later sections.
        if (!symbols || symbols->sh_type != SHT_SYMTAB)
            continue;
        const auto strings = section(file, header, symbols->sh_link);
        // The entry size must match and divide the table evenly, since the count below comes from
        // that division. The string table is checked as records of one byte.
        if (!strings || strings->sh_type != SHT_STRTAB ||
            symbols->sh_entsize != sizeof(Elf64_Sym) ||
            !spans(file, symbols->sh_offset, symbols->sh_size / sizeof(Elf64_Sym),
                   sizeof(Elf64_Sym)) ||
            symbols->sh_size % sizeof(Elf64_Sym) != 0 ||
            !spans(file, strings->sh_offset, strings->sh_size, 1))
            return std::nullopt;
        const auto stringTable = file.subspan(strings->sh_offset, strings->sh_size);
        const std::uint64_t count = symbols->sh_size / sizeof(Elf64_Sym);
        for (std::uint64_t entry = 0; entry < count; ++entry) {
            const auto symbol =
                read<Elf64_Sym>(file, symbols->sh_offset + entry * sizeof(Elf64_Sym));
            // Undefined, global and weak symbols and data objects are passed over, so one that
            // shares the name does not hide the local function.
            if (symbol.st_value == 0 || ELF64_ST_BIND(symbol.st_info) != STB_LOCAL ||
                ELF64_ST_TYPE(symbol.st_info) != STT_FUNC)
                continue;
            if (nameMatches(stringTable, symbol.st_name, name))
                return symbol.st_value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace wynfold
