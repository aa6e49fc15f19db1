// The bridge's shared state: where the window-server library is, the desktop it serves, and the
// value functions both lookups use. Internal to the bridge.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Platform/SkyLight/SkyLight.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace wynfold::system_library {

struct Configuration {
    std::string libraryPath;
    platform::PlatformBackend* backend = nullptr;
};

Configuration& configuration();

// The library's value functions, looked up with the first group; absent until then.
struct ValueFunctions {
    SLSValueRef (*create)(const char*) = nullptr;
    char* (*copyJSON)(SLSValueRef) = nullptr;
    void (*release)(SLSValueRef) = nullptr;
    void (*free)(void*) = nullptr;

    bool available() const { return create && copyJSON && release && free; }
    // A counted value made from JSON, or null.
    SLSValueRef make(const nlohmann::json& json) const;
    // Reads a value back and releases it; absent for a null value or one that cannot be read.
    std::optional<nlohmann::json> take(SLSValueRef value) const;
};

const ValueFunctions& valueFunctions();

// A function of the loaded images by name, in the loader's default scope.
void* lookUp(const char* name);

} // namespace wynfold::system_library
