// The window server's Desktop services, which the public interfaces do not offer: the Desktop
// layout of every screen, the Desktops of a window, the windows on a Desktop, the window behind
// an Accessibility element, elements by remote token, and moving a window to a Desktop. The
// system bridge reaches them through the window-server library, which forwards to this.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "Platform/Accessibility/AXError.h"
#include "Platform/WindowServer/RemoteToken.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wynfold::platform {

// Which windows `copyWindowsOnSpaces` answers for.
enum class SpaceWindowOptions : std::uint32_t {
    orderedIn = 2, // only windows shown (ordered in) on the Desktop
    all = 7,       // every window on the Desktop, shown or not
};

class WindowServer {
public:
    virtual ~WindowServer() = default;

    // This app's connection to the window server.
    virtual std::int32_t mainConnectionID() = 0;

    // One dictionary per screen: "Display Identifier" (text), "Current Space" (a dictionary with
    // "ManagedSpaceID"), "Spaces" (dictionaries with "ManagedSpaceID", "type" — 0 for a user
    // Desktop, 4 for fullscreen — and "uuid"), in the window server's order. Absent when
    // unreadable.
    virtual std::optional<nlohmann::json> copyManagedDisplaySpaces(std::int32_t connection) = 0;

    // The Desktop ids that the windows are on; `selectorMask` 7 asks for all kinds of Desktop.
    virtual std::optional<std::vector<std::uint64_t>>
    copySpacesForWindows(std::int32_t connection, std::uint32_t selectorMask,
                         const std::vector<std::int32_t>& windows) = 0;

    // The windows on the Desktops. Owner 0 and zero tag words ask for every app's windows.
    virtual std::optional<std::vector<std::uint32_t>>
    copyWindowsWithOptionsAndTags(std::int32_t connection, std::int32_t owner,
                                  const std::vector<std::int64_t>& spaces, std::uint32_t options,
                                  std::uint64_t setTags, std::uint64_t clearTags) = 0;

    // The window number behind a window element.
    virtual std::pair<AXError, std::uint32_t> windowNumber(const AXElement& element) = 0;

    // The element that a remote token names, absent when there is none.
    virtual std::optional<AXElement>
    createElementWithRemoteToken(const RemoteToken::Bytes& token) = 0;

    // Submits a move of the windows to the Desktop; true when it was submitted. The move happens
    // later, on the window server's side; callers verify it.
    virtual bool moveWindowsToManagedSpace(const std::vector<std::int32_t>& windows,
                                           std::uint64_t spaceID) = 0;

    // The executable of the window server's own process, absent when it cannot be told.
    virtual std::optional<std::string> serverExecutablePath() { return std::nullopt; }
};

} // namespace wynfold::platform
