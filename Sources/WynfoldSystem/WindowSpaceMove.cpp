#include "WynfoldSystem/WindowSpaceMove.h"

#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldSystem/ElfSymbolTable.h"
#include "WynfoldSystem/SystemLibrary.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <limits>
#include <link.h>
#include <mutex>
#include <vector>

namespace wynfold {
namespace {

struct MoveFunctions {
    SLSPerformOperation perform = nullptr;
    const void* operationClass = nullptr;
    SLSMoveOperationInit initialize = nullptr;
    SLSAsynchronousBridgedWindowManagementOperation* (*allocate)(const void*) = nullptr;
    void (*release)(SLSAsynchronousBridgedWindowManagementOperation*) = nullptr;
};

MoveFunctions move;
std::once_flag moveLookupOnce;

// The image file may be large, but never this large.
constexpr std::size_t imageFileLimit = 256u << 20;

// An executable segment of the loaded image, as loaded addresses [start, end).
struct ExecutableSegment {
    ElfW(Addr) start = 0;
    ElfW(Addr) end = 0;
};

struct ImageSearch {
    std::string suffix;
    std::string path;
    ElfW(Addr) loadBias = 0;
    std::vector<ExecutableSegment> executableSegments;
    bool found = false;

    // Whether `address` is code of the image: a symbol of a damaged or foreign file could
    // otherwise point anywhere, and calling it would jump there.
    bool holdsCode(ElfW(Addr) address) const {
        return std::ranges::any_of(executableSegments, [&](const ExecutableSegment& segment) {
            return address >= segment.start && address < segment.end;
        });
    }
};

// The first loaded image whose path ends in the library's file name; only that one is searched.
int visitImage(dl_phdr_info* info, size_t, void* context) {
    auto* search = static_cast<ImageSearch*>(context);
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    if (path.size() < search->suffix.size() || !path.ends_with(search->suffix))
        return 0;
    search->path = path;
    search->loadBias = info->dlpi_addr;
    for (ElfW(Half) index = 0; index < info->dlpi_phnum; ++index) {
        const auto& header = info->dlpi_phdr[index];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0)
            search->executableSegments.push_back(
                {info->dlpi_addr + header.p_vaddr,
                 info->dlpi_addr + header.p_vaddr + header.p_memsz});
    }
    search->found = true;
    return 1;
}

// The internal perform function has internal linkage, so the loader cannot name it: look for it
// in the symbol table of the library's own image file.
SLSPerformOperation performFromSymbolTable() {
    const auto& libraryPath = system_library::configuration().libraryPath;
    ImageSearch search{"/" + std::filesystem::path(libraryPath).filename().string()};
    dl_iterate_phdr(visitImage, &search);
    if (!search.found)
        return nullptr;
    const auto bytes = readWholeFile(search.path, imageFileLimit);
    if (!bytes || !bytes.value())
        return nullptr;
    const auto& file = **bytes;
    const auto value = findLocalFunctionSymbol(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
        SLS_PERFORM_SYMBOL);
    if (!value || *value > std::numeric_limits<ElfW(Addr)>::max() - search.loadBias)
        return nullptr;
    const ElfW(Addr) address = search.loadBias + *value;
    if (!search.holdsCode(address))
        return nullptr;
    return reinterpret_cast<SLSPerformOperation>(address);
}

const MoveFunctions& moveFunctions() {
    std::call_once(moveLookupOnce, [] {
        system_library::valueFunctions(); // the library is open once the first group ran
        auto perform =
            reinterpret_cast<SLSPerformOperation>(system_library::lookUp(SLS_PERFORM_SYMBOL));
        if (!perform)
            perform = performFromSymbolTable();
        const auto classNamed =
            reinterpret_cast<const void* (*)(const char*)>(system_library::lookUp("SLSClassNamed"));
        const auto method = reinterpret_cast<void* (*)(const void*, const char*)>(
            system_library::lookUp("SLSClassInstanceMethod"));
        const auto allocate = reinterpret_cast<decltype(MoveFunctions::allocate)>(
            system_library::lookUp("SLSClassAlloc"));
        const auto release = reinterpret_cast<decltype(MoveFunctions::release)>(
            system_library::lookUp("SLSObjectRelease"));
        const void* operationClass = classNamed ? classNamed(SLS_MOVE_OPERATION_CLASS) : nullptr;
        const auto initialize = operationClass && method
                                    ? reinterpret_cast<SLSMoveOperationInit>(
                                          method(operationClass, SLS_MOVE_OPERATION_INIT))
                                    : nullptr;
        // Both or neither: a class that cannot be initialised makes the function useless.
        if (perform && initialize && allocate && release)
            move = MoveFunctions{perform, operationClass, initialize, allocate, release};
    });
    return move;
}

} // namespace

bool WSMoveBridgedIsAvailable() {
    return moveFunctions().perform != nullptr;
}

bool WSMoveBridged(std::uint32_t window, std::uint64_t spaceID) {
    const auto& functions = moveFunctions();
    const auto& values = system_library::valueFunctions();
    if (!functions.perform)
        return false;
    SLSValueRef windows = values.make(nlohmann::json::array({static_cast<std::int32_t>(window)}));
    if (!windows)
        return false;
    auto* operation = functions.allocate(functions.operationClass);
    if (!operation || !functions.initialize(operation, windows, spaceID)) {
        if (operation)
            functions.release(operation);
        values.release(windows);
        return false;
    }
    functions.perform(operation);
    functions.release(operation);
    values.release(windows);
    return true;
}

} // namespace wynfold
