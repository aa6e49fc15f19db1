// The system bridge: what the engine needs of the window server beyond the public platform
// interfaces, found at run time in the window-server library. A missing library or function
// turns the matching feature off: an absent answer, false, or the not-implemented result code.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "Platform/Accessibility/AXError.h"
#include "Platform/PlatformBackend.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace wynfold {

// Where the window-server library is, and the desktop it talks to. Call at start, before any
// other function here; the lookups then run at most once per process, so a later call can only
// change the desktop (as tests do), not the library.
void WynfoldSystemConfigure(std::string libraryPath, platform::PlatformBackend* backend);
// libSkyLight.so next to the running executable.
std::string WynfoldSystemDefaultLibraryPath();

// Runs the lookup of the window-server functions once; true when the connection, the Desktop
// layout and the functions that tell the Desktops of windows were all found.
bool WynfoldLoadSystem();
// The Desktop layout of every screen (dictionaries, see WindowServer::copyManagedDisplaySpaces).
std::optional<nlohmann::json> WynfoldCopyDisplays();
// The Desktop ids of one window, as an array of numbers.
std::optional<nlohmann::json> WynfoldCopyWindowSpaces(std::uint32_t window);
// Every window on the Desktop, shown or not, as an array of window numbers.
std::optional<nlohmann::json> WynfoldCopyWindowsOnSpace(std::uint64_t spaceID);
// The windows shown (ordered in) on the Desktop.
std::optional<nlohmann::json> WynfoldCopyOrderedInWindowsOnSpace(std::uint64_t spaceID);
// The window number behind an element; notImplemented when the library lacks the function.
platform::AXError WynfoldWindowID(const platform::AXElement& element, std::uint32_t& window);
// Whether the app may use Accessibility, asking the user when it may not yet.
bool WynfoldRequestAccessibility();
bool WynfoldRemoteElementsAvailable();
// The element that the app's remote token for `elementID` names, when there is one.
std::optional<platform::AXElement> WynfoldCreateRemoteElement(std::int32_t pid,
                                                              std::uint64_t elementID);
// Whether the process is the window server itself.
bool WynfoldIsWindowServer(std::int32_t pid);

} // namespace wynfold
