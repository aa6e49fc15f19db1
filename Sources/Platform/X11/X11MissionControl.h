// The stand-in workspace overview: an element tree under the window manager's stand-in app (its
// process) that exists while the overview is open, with one part per monitor and one button per
// Desktop. It has nothing to show on screen; its buttons act on the window manager at once.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>

namespace wynfold::platform::x11 {

struct MissionControlPart {
    enum class Kind { root, display, spaces, list, addButton, spaceButton };
    Kind kind = Kind::root;
    std::uint32_t screenNumber = 0; // every kind but the root
    std::uint64_t spaceID = 0;      // a Desktop's button

    auto operator<=>(const MissionControlPart&) const = default;
};

class X11MissionControl {
public:
    bool isShowing() const { return showing_; }
    void show() { showing_ = true; }
    // Closes the overview; its elements are gone for good, as they are when the real one closes.
    void close();

    // The element node of a part, the same for the part until the overview closes. `tag` marks
    // the node as an overview node for the backend.
    std::uint64_t node(const MissionControlPart& part, std::uint64_t tag);
    // The part a node names, absent for a node of a closed overview.
    std::optional<MissionControlPart> part(std::uint64_t node) const;

private:
    bool showing_ = false;
    std::uint64_t nextNode_ = 1;
    std::map<MissionControlPart, std::uint64_t> nodes_;
    std::map<std::uint64_t, MissionControlPart> parts_;
};

} // namespace wynfold::platform::x11
