/*
 * Opens the window-server library at run time and wraps its C functions in calls that return JSON,
 * elements or result codes. WynfoldSystemConfigure stores the library path and the backend in
 * shared state, and the first call that needs the library opens it and fills one table of function
 * pointers that later calls reuse. Configuration therefore has to come before that first call. A
 * query with an argument makes a counted value, passes it to the library, releases it, and lets
 * take parse and release the answer.
 */
#include "WynfoldSystem/WynfoldSystem.h"

#include "Platform/SkyLight/AXUIElement.h"
#include "WynfoldCore/Storage/StrictJSON.h"
#include "WynfoldSystem/SystemLibrary.h"

#include <array>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>

namespace wynfold {
namespace system_library {

// Being local to the function, the object is constructed on first use, so it is ready whenever
// another file's code asks for it.
Configuration& configuration() {
    static Configuration shared;
    return shared;
}

// RTLD_DEFAULT covers the program, its dependencies and libraries opened with RTLD_GLOBAL. That is
// why functions() opens the library with that flag.
void* lookUp(const char* name) {
    return dlsym(RTLD_DEFAULT, name);
}

// The caller owns the result and has to release it. The temporary string from dump lives until
// `create` has returned.
SLSValueRef ValueFunctions::make(const nlohmann::json& json) const {
    return available() ? create(json.dump().c_str()) : nullptr;
}

std::optional<nlohmann::json> ValueFunctions::take(SLSValueRef value) const {
    if (!value || !available())
        return std::nullopt;
    char* text = copyJSON(value);
    // Released as soon as its text was copied, so the return paths below have only the text left
    // to free.
    release(value);
    if (!text)
        return std::nullopt;
    auto parsed = parseStrictJSON(text);
    // This is the member looked up in the library, not the C function of that name, because the
    // library allocated the text. Freeing before the test below covers a failed parse as well.
    free(text);
    if (!parsed)
        return std::nullopt;
    return std::move(parsed).value();
}

} // namespace system_library

namespace {

using system_library::configuration;
using system_library::lookUp;

// A pointer stays null when its name was not found. Those that coreAvailable leaves out serve
// single features, and the functions that use them test them separately.
struct WindowServerFunctions {
    system_library::ValueFunctions values;
    int32_t (*mainConnectionID)() = nullptr;
    SLSValueRef (*copyManagedDisplaySpaces)(int32_t) = nullptr;
    SLSValueRef (*copySpacesForWindows)(int32_t, uint32_t, SLSValueRef) = nullptr;
    SLSValueRef (*copyWindowsWithOptionsAndTags)(int32_t, int32_t, SLSValueRef, uint32_t, uint64_t*,
                                                 uint64_t*) = nullptr;
    int32_t (*getWindow)(AXUIElementRef, uint32_t*) = nullptr;
    AXUIElementRef (*createWithRemoteToken)(SLSValueRef) = nullptr;

    bool coreAvailable() const {
        return mainConnectionID && copyManagedDisplaySpaces && copySpacesForWindows &&
               values.available();
    }
};

// Written only inside the call_once block of functions() and read through the const reference it
// returns, so readers need no lock.
WindowServerFunctions found;
std::once_flag lookupOnce;

// A looked-up address carries no type, and the slot's type decides the cast. The pointer
// declarations above must therefore match the library's signatures.
template <class Function> void find(Function& slot, const char* name) {
    slot = reinterpret_cast<Function>(lookUp(name));
}

// Opens the library once and looks up every function by name. Neither a library that will not
// open nor a missing function is an error: each simply stays absent for the life of the process.
const WindowServerFunctions& functions() {
    std::call_once(lookupOnce, [] {
        const auto& settings = configuration();
        // The handle is neither kept nor closed, since the pointers found below are usable only
        // while the library stays loaded.
        if (dlopen(settings.libraryPath.c_str(), RTLD_LAZY | RTLD_GLOBAL) != nullptr) {
            // The backend is handed over before the other functions are looked up, so none of them
            // is called through this table without it.
            if (auto install = reinterpret_cast<void (*)(void*)>(lookUp("WSInstallBackend")))
                install(settings.backend);
        }
        // The lookups run even when dlopen failed, because an image already in the global scope
        // may provide the names.
        find(found.values.create, "SLSValueCreateWithJSON");
        find(found.values.copyJSON, "SLSValueCopyJSON");
        find(found.values.release, "SLSRelease");
        find(found.values.free, "SLSFree");
        find(found.mainConnectionID, "SLSMainConnectionID");
        find(found.copyManagedDisplaySpaces, "SLSCopyManagedDisplaySpaces");
        find(found.copySpacesForWindows, "SLSCopySpacesForWindows");
        find(found.copyWindowsWithOptionsAndTags, "SLSCopyWindowsWithOptionsAndTags");
        find(found.getWindow, "_AXUIElementGetWindow");
        find(found.createWithRemoteToken, "_AXUIElementCreateWithRemoteToken");
    });
    return found;
}

// Serves both window queries below, which differ only in `options`. It needs one function beyond
// the core set and gives an absent answer without it.
std::optional<nlohmann::json> copyWindowsOnSpace(std::uint64_t spaceID,
                                                 platform::SpaceWindowOptions options) {
    const auto& library = functions();
    if (!library.coreAvailable() || !library.copyWindowsWithOptionsAndTags)
        return std::nullopt;
    SLSValueRef spaces =
        library.values.make(nlohmann::json::array({static_cast<std::int64_t>(spaceID)}));
    if (!spaces)
        return std::nullopt;
    // The library takes both tag arguments by pointer, so they need variables. They go in as 0,
    // and their values are not read afterwards.
    std::uint64_t setTags = 0;
    std::uint64_t clearTags = 0;
    SLSValueRef windows = library.copyWindowsWithOptionsAndTags(
        library.mainConnectionID(), 0, spaces, static_cast<std::uint32_t>(options), &setTags,
        &clearTags);
    library.values.release(spaces);
    // A null answer needs no test here: take turns it into an absent result, and releases any
    // other.
    return library.values.take(windows);
}

} // namespace

// Calling this also runs the one-time lookup, so it doubles as the way to get the library opened.
const system_library::ValueFunctions& system_library::valueFunctions() {
    return functions().values;
}

void WynfoldSystemConfigure(std::string libraryPath, platform::PlatformBackend* backend) {
    configuration() = {std::move(libraryPath), backend};
    // Once the library is open, only the desktop it serves can change.
    if (auto install = reinterpret_cast<void (*)(void*)>(lookUp("WSInstallBackend")))
        install(backend);
}

std::string WynfoldSystemDefaultLibraryPath() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An executable at /opt/app/tool gives /opt/app/libSkyLight.so. If the link cannot be read,
    // the path is relative to the current directory.
    return (error ? std::filesystem::path(".") : executable.parent_path()) / "libSkyLight.so";
}

bool WynfoldLoadSystem() {
    return functions().coreAvailable();
}

std::optional<nlohmann::json> WynfoldCopyDisplays() {
    const auto& library = functions();
    if (!library.coreAvailable())
        return std::nullopt;
    return library.values.take(library.copyManagedDisplaySpaces(library.mainConnectionID()));
}

std::optional<nlohmann::json> WynfoldCopyWindowSpaces(std::uint32_t window) {
    const auto& library = functions();
    if (!library.coreAvailable())
        return std::nullopt;
    // The library answers for a list of windows, so the one asked about goes in as an array with a
    // single element.
    SLSValueRef windows =
        library.values.make(nlohmann::json::array({static_cast<std::int32_t>(window)}));
    if (!windows)
        return std::nullopt;
    SLSValueRef spaces = library.copySpacesForWindows(library.mainConnectionID(), 7, windows);
    library.values.release(windows);
    return library.values.take(spaces);
}

std::optional<nlohmann::json> WynfoldCopyWindowsOnSpace(std::uint64_t spaceID) {
    return copyWindowsOnSpace(spaceID, platform::SpaceWindowOptions::all);
}

std::optional<nlohmann::json> WynfoldCopyOrderedInWindowsOnSpace(std::uint64_t spaceID) {
    return copyWindowsOnSpace(spaceID, platform::SpaceWindowOptions::orderedIn);
}

platform::AXError WynfoldWindowID(const platform::AXElement& element, std::uint32_t& window) {
    const auto& library = functions();
    // Tested by itself, since this call needs neither the connection nor the value functions.
    if (!library.getWindow)
        return platform::AXError::notImplemented;
    // The library expects its own reference type, so the element is wrapped in a local one that
    // lasts for the call. The result code is cast directly, so the numbers of AXError must agree
    // with the library's.
    __AXUIElement reference{element};
    return static_cast<platform::AXError>(library.getWindow(&reference, &window));
}

// Goes straight to the backend without opening the library. With no backend configured the answer
// is false and nobody is asked.
bool WynfoldRequestAccessibility() {
    auto* backend = configuration().backend;
    return backend && backend->accessibility().requestTrust(platform::TrustPrompt::shown);
}

// Creating an element is not enough: getWindow must exist too, so that WynfoldWindowID can go on
// to ask for the window of an element made this way.
bool WynfoldRemoteElementsAvailable() {
    const auto& library = functions();
    return library.createWithRemoteToken && library.getWindow;
}

std::optional<platform::AXElement> WynfoldCreateRemoteElement(std::int32_t pid,
                                                              std::uint64_t elementID) {
    const auto& library = functions();
    if (!WynfoldRemoteElementsAvailable())
        return std::nullopt;
    const auto bytes = platform::RemoteToken{pid, elementID}.bytes();
    // The token travels as a JSON array of numbers, so a byte 0x2A is written as 42. make also
    // returns null when the value functions are missing, which the availability test above does
    // not cover.
    SLSValueRef token =
        library.values.make(nlohmann::json(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    if (!token)
        return std::nullopt;
    AXUIElementRef created = library.createWithRemoteToken(token);
    library.values.release(token);
    if (!created)
        return std::nullopt;
    // The reference object is owned here and deleted, so the element has to be taken out of it
    // first.
    auto element = created->element;
    delete created;
    return element;
}

// Uses only the backend, not the library. An unknown process, an empty path or a missing expected
// path counts as no.
bool WynfoldIsWindowServer(std::int32_t pid) {
    auto* backend = configuration().backend;
    if (!backend)
        return false;
    const auto expected = backend->windowServer().serverExecutablePath();
    const auto path = backend->workspace().executablePath(pid);
    if (!expected || !path || path->empty())
        return false;
    // The path is read into a zeroed buffer and compared with the expected path and its
    // terminating zero, so a longer path that only begins with the expected one differs.
    std::array<char, 4096> buffer{};
    // At most 4095 bytes are copied, so the last byte of the buffer stays zero and the text is
    // terminated.
    std::memcpy(buffer.data(), path->data(), std::min(path->size(), buffer.size() - 1));
    // The size test has to come first, as it keeps the comparison inside the buffer. For "/bin/ws"
    // 8 bytes are compared, and "/bin/ws2" differs in the eighth.
    return expected->size() < buffer.size() &&
           std::memcmp(buffer.data(), expected->c_str(), expected->size() + 1) == 0;
}

} // namespace wynfold
