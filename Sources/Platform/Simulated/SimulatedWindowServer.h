// The simulated desktop's window-server services: the Desktop layout, the Desktops of windows,
// window elements and remote tokens, and Desktop moves.
#pragma once

#include "Platform/WindowServer/WindowServer.h"

namespace wynfold::platform::simulated {

class SimulatedDesktop;

// Keeps no state of its own, only a reference to the desktop, which must outlive it.
class SimulatedWindowServer final : public WindowServer {
public:
    explicit SimulatedWindowServer(SimulatedDesktop& desktop)
        : desktop_(desktop) {}

    // One fixed number is enough, since the calls that take a connection ignore it.
    std::int32_t mainConnectionID() override { return 0x5157; }
    std::optional<nlohmann::json> copyManagedDisplaySpaces(std::int32_t connection) override;
    // The selector mask has no effect; all Desktops of the given windows are returned.
    std::optional<std::vector<std::uint64_t>>
    copySpacesForWindows(std::int32_t connection, std::uint32_t selectorMask,
                         const std::vector<std::int32_t>& windows) override;
    // Only the Desktops and the options filter the result; the owner and both tag masks are
    // ignored.
    std::optional<std::vector<std::uint32_t>>
    copyWindowsWithOptionsAndTags(std::int32_t connection, std::int32_t owner,
                                  const std::vector<std::int64_t>& spaces, std::uint32_t options,
                                  std::uint64_t setTags, std::uint64_t clearTags) override;
    // The number is meaningful only with AXError::success and is 0 otherwise.
    std::pair<AXError, std::uint32_t> windowNumber(const AXElement& element) override;
    std::optional<AXElement> createElementWithRemoteToken(const RemoteToken::Bytes& token) override;
    bool moveWindowsToManagedSpace(const std::vector<std::int32_t>& windows,
                                   std::uint64_t spaceID) override;
    std::optional<std::string> serverExecutablePath() override;

private:
    SimulatedDesktop& desktop_;
};

} // namespace wynfold::platform::simulated
