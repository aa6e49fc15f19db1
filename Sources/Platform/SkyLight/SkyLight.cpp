// The window-server library: forwards each exported function to the installed backend. Build
// variants leave groups of functions out (see CMakeLists.txt) so the bridge's fallbacks can be
// shown on a real dynamic loader.
#include "Platform/SkyLight/SkyLight.h"

#include "Platform/PlatformBackend.h"
#include "Platform/SkyLight/AXUIElement.h"
#include "WynfoldCore/Storage/StrictJSON.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// The counted object behind SLSValueRef. It starts with one reference, which belongs to whoever
// receives the handle, and SLSRelease deletes it when the count reaches zero.
struct SLSValue {
    int references = 1;
    nlohmann::json json;
};

// The operation object: which windows go to which Desktop.
struct SLSAsynchronousBridgedWindowManagementOperation {
    std::vector<std::int32_t> windows;
    std::uint64_t spaceID = 0;
    // Set only by initWithWindows. The perform function ignores an operation without it, so an
    // object that was merely allocated moves nothing.
    bool initialized = false;
};

namespace {

// Borrowed, not owned: nothing here deletes it. It is null until WSInstallBackend is called, so
// the functions that forward to it check it first.
wynfold::platform::PlatformBackend* installedBackend = nullptr;

SLSValueRef makeValue(nlohmann::json json) {
    return new SLSValue{1, std::move(json)};
}

// Reads an array leniently: null or a value that is no array gives an empty list, and elements
// that are not integers are skipped, so [5, "a", 7] gives 5 and 7. The result can therefore be
// shorter than the array.
template <class T> std::vector<T> numbers(SLSValueRef array) {
    std::vector<T> values;
    if (!array || !array->json.is_array())
        return values;
    for (const auto& element : array->json)
        if (element.is_number_integer())
            values.push_back(element.get<T>());
    return values;
}

// The one class the library knows by name.
struct MoveOperationClass {
    const char* name = SLS_MOVE_OPERATION_CLASS;
};
// The address of this object is the class handle: SLSClassNamed hands it out, and the method
// lookup and SLSClassAlloc recognise it by comparing pointers.
const MoveOperationClass moveOperationClass;

// Unreferenced when WS_WITHOUT_INIT_METHOD is defined, hence the attribute. Bad arguments give
// null and leave `self` untouched; success returns the same `self`, so there is still one object
// to release.
[[maybe_unused]] SLSAsynchronousBridgedWindowManagementOperation*
initWithWindows(SLSAsynchronousBridgedWindowManagementOperation* self, SLSValueRef windows,
                std::uint64_t spaceID) {
    if (!self || !windows || !windows->json.is_array())
        return nullptr;
    // The numbers are copied out, so the operation does not depend on the `windows` value
    // afterwards.
    self->windows = numbers<std::int32_t>(windows);
    self->spaceID = spaceID;
    self->initialized = true;
    return self;
}

} // namespace

#ifndef WS_WITHOUT_PERFORM
// Internal linkage on purpose: the bridge cannot ask the loader for it and must find it in the
// image's symbol table, as on the platform this library stands in for.
__attribute__((used, noinline)) static void SLSPerformAsynchronousBridgedWindowManagementOperation(
    SLSAsynchronousBridgedWindowManagementOperation* operation) {
    // SLS_PERFORM_SYMBOL spells this function's mangled name, so renaming it, changing its
    // parameter type or moving it into a namespace or the extern "C" block breaks the lookup. The
    // backend's answer is dropped, so a caller learns the outcome only by checking the windows.
    if (installedBackend && operation && operation->initialized)
        installedBackend->windowServer().moveWindowsToManagedSpace(operation->windows,
                                                                   operation->spaceID);
}
#endif

extern "C" {

SLSValueRef SLSValueCreateWithJSON(const char* json) {
    if (!json)
        return nullptr;
    auto parsed = wynfold::parseStrictJSON(json);
    // Text that does not parse gives null, just as a null pointer does.
    return parsed ? makeValue(std::move(parsed).value()) : nullptr;
}

char* SLSValueCopyJSON(SLSValueRef value) {
    if (!value)
        return nullptr;
    // strdup allocates with malloc, so the caller must hand the text back to SLSFree, not to
    // delete or SLSRelease.
    return strdup(value->json.dump().c_str());
}

void SLSRelease(SLSValueRef value) {
    if (value && --value->references == 0)
        delete value;
}

void SLSFree(void* text) {
    std::free(text);
}

void WSInstallBackend(void* backend) {
    // The void pointer must have been made from a PlatformBackend pointer, since the cast back
    // cannot adjust the address of a derived type. Null disconnects the library.
    installedBackend = static_cast<wynfold::platform::PlatformBackend*>(backend);
}

#ifndef WS_WITHOUT_CORE
int32_t SLSMainConnectionID(void) {
    return installedBackend ? installedBackend->windowServer().mainConnectionID() : 0;
}

SLSValueRef SLSCopyManagedDisplaySpaces(int32_t connection) {
    if (!installedBackend)
        return nullptr;
    auto spaces = installedBackend->windowServer().copyManagedDisplaySpaces(connection);
    // Null means the layout could not be read; an empty layout would still come back as a value.
    return spaces ? makeValue(std::move(*spaces)) : nullptr;
}

SLSValueRef SLSCopySpacesForWindows(int32_t connection, uint32_t selectorMask,
                                    SLSValueRef windows) {
    if (!installedBackend)
        return nullptr;
    auto spaces = installedBackend->windowServer().copySpacesForWindows(
        connection, selectorMask, numbers<std::int32_t>(windows));
    return spaces ? makeValue(*spaces) : nullptr;
}
#endif

#ifndef WS_WITHOUT_WINDOWS_ON_SPACE
SLSValueRef SLSCopyWindowsWithOptionsAndTags(int32_t connection, int32_t owner, SLSValueRef spaces,
                                             uint32_t options, uint64_t* setTags,
                                             uint64_t* clearTags) {
    if (!installedBackend || !setTags || !clearTags)
        return nullptr;
    // The tag words come in by pointer but are only read here; nothing is written back through
    // them.
    auto windows = installedBackend->windowServer().copyWindowsWithOptionsAndTags(
        connection, owner, numbers<std::int64_t>(spaces), options, *setTags, *clearTags);
    return windows ? makeValue(*windows) : nullptr;
}
#endif

#ifndef WS_WITHOUT_GET_WINDOW
int32_t _AXUIElementGetWindow(AXUIElementRef element, uint32_t* window) {
    using wynfold::platform::AXError;
    if (!installedBackend || !element || !window)
        return wynfold::platform::code(AXError::illegalArgument);
    const auto [error, number] = installedBackend->windowServer().windowNumber(element->element);
    // `window` is written only on success, so the caller must check the returned code before
    // reading it.
    if (error == AXError::success)
        *window = number;
    return wynfold::platform::code(error);
}
#endif

#ifndef WS_WITHOUT_REMOTE_TOKEN
AXUIElementRef _AXUIElementCreateWithRemoteToken(SLSValueRef token) {
    const auto bytes = numbers<std::uint8_t>(token);
    wynfold::platform::RemoteToken::Bytes exact{};
    // The length must be exactly 20. Because numbers() skips what is not an integer, a null token
    // or a 20-element array with one text element comes out too short and is refused here.
    if (!installedBackend || bytes.size() != exact.size())
        return nullptr;
    std::copy(bytes.begin(), bytes.end(), exact.begin());
    auto element = installedBackend->windowServer().createElementWithRemoteToken(exact);
    return element ? new __AXUIElement{*element} : nullptr;
}
#endif

const void* SLSClassNamed(const char* name) {
    if (name && std::strcmp(name, moveOperationClass.name) == 0)
        return &moveOperationClass;
    return nullptr;
}

void* SLSClassInstanceMethod(const void* cls, const char* selector) {
#ifdef WS_WITHOUT_INIT_METHOD
    (void)cls;
    (void)selector;
    return nullptr;
#else
    // The caller must cast the result back to SLSMoveOperationInit, whose signature has to stay
    // the same as that of initWithWindows.
    if (cls == &moveOperationClass && selector &&
        std::strcmp(selector, SLS_MOVE_OPERATION_INIT) == 0)
        return reinterpret_cast<void*>(&initWithWindows);
    return nullptr;
#endif
}

SLSAsynchronousBridgedWindowManagementOperation* SLSClassAlloc(const void* cls) {
    // The new object still has to go through the init method before it can be performed.
    return cls == &moveOperationClass ? new SLSAsynchronousBridgedWindowManagementOperation()
                                      : nullptr;
}

void SLSObjectRelease(SLSAsynchronousBridgedWindowManagementOperation* object) {
    // Operations are not counted, unlike values: one call ends the object, and null is accepted.
    delete object;
}
}
