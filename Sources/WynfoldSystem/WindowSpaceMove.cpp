/*
 * Moves a window to another space by building an operation object and handing it to an internal
 * function of the window-server library. The functions and the operation class are looked up
 * together on first use and kept in one shared record. The perform function is sought by name
 * through the loader first, and failing that in the symbol table of the library's image file.
 * Later calls only read the record, where a null `perform` means that the move is unavailable.
 */
#include "WynfoldSystem/WindowSpaceMove.h"

#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldSystem/ElfSymbolTable.h"
#include "WynfoldSystem/LoadedImage.h"
#include "WynfoldSystem/SystemLibrary.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <dlfcn.h>
#include <filesystem>
#include <limits>
#include <mutex>

namespace wynfold {
namespace {

// Filled as a whole or left null as a whole, so testing `perform` alone tells whether the other
// members can be used.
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

// The internal perform function has internal linkage, so the loader cannot name it: look for it
// in the symbol table of the library's own image file.
SLSPerformOperation performFromSymbolTable() {
    const auto& libraryPath = system_library::configuration().libraryPath;
    // Only the library's own image is searched.
    const auto image = findLoadedImage(std::filesystem::path(libraryPath).filename().string());
    if (!image)
        return nullptr;
    const auto bytes = readWholeFile(image->path, imageFileLimit);
    // Two layers are unpacked: the read may have failed, and a successful result may still hold no
    // content.
    if (!bytes || !bytes.value())
        return nullptr;
    const auto& file = **bytes;
    const auto value = findLocalFunctionSymbol(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
        SLS_PERFORM_SYMBOL);
    // The symbol's value is relative to the load bias. Testing against the remaining range first
    // keeps the sum from wrapping round to a low address.
    if (!value || *value > std::numeric_limits<std::uintptr_t>::max() - image->loadBias)
        return nullptr;
    const std::uintptr_t address = image->loadBias + *value;
    // The value comes from the file on disk, not from the mapped image, so the address counts only
    // if it falls in an executable segment of what is loaded.
    if (!image->holdsCode(address))
        return nullptr;
    return reinterpret_cast<SLSPerformOperation>(address);
}

// Concurrent first callers wait in call_once until the record is complete. A lookup that found too
// little is not repeated, so the move then stays unavailable for the life of the process.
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
        // The initializer is a method of the operation class, so it can be asked for only once the
        // class itself was found.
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
    // The library takes a list of windows, so a single one goes in as an array: window 42 becomes
    // [42].
    SLSValueRef windows = values.make(nlohmann::json::array({static_cast<std::int32_t>(window)}));
    if (!windows)
        return false;
    auto* operation = functions.allocate(functions.operationClass);
    // From here on there are up to two things to give back. On failure the operation is released
    // only if it was allocated, the window list in either case.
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
