// The X11 backend's window server: the Desktop layout of every monitor as X11DesktopLayout
// plans it, the Desktops of windows, window numbers and remote elements, and moving windows to
// Desktops. The window server's connection is the X connection; its id is the connection's
// resource base.
#pragma once

#include "Platform/WindowServer/WindowServer.h"
#include "Platform/X11/X11DesktopCore.h"

namespace wynfold::platform::x11 {

class X11WindowServer final : public WindowServer {
public:
    explicit X11WindowServer(X11DesktopCore& core)
        : core_(core) {}

    std::int32_t mainConnectionID() override;
    std::optional<nlohmann::json> copyManagedDisplaySpaces(std::int32_t connection) override;
    std::optional<std::vector<std::uint64_t>>
    copySpacesForWindows(std::int32_t connection, std::uint32_t selectorMask,
                         const std::vector<std::int32_t>& windows) override;
    std::optional<std::vector<std::uint32_t>>
    copyWindowsWithOptionsAndTags(std::int32_t connection, std::int32_t owner,
                                  const std::vector<std::int64_t>& spaces, std::uint32_t options,
                                  std::uint64_t setTags, std::uint64_t clearTags) override;
    std::pair<AXError, std::uint32_t> windowNumber(const AXElement& element) override;
    std::optional<AXElement> createElementWithRemoteToken(const RemoteToken::Bytes& token) override;
    bool moveWindowsToManagedSpace(const std::vector<std::int32_t>& windows,
                                   std::uint64_t spaceID) override;
    // The X server's executable, when the server runs on this machine.
    std::optional<std::string> serverExecutablePath() override;

private:
    X11DesktopCore& core_;
};

} // namespace wynfold::platform::x11
