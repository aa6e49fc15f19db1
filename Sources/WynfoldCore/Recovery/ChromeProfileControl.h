// Which nodes of a browser window's Accessibility tree the search for its profile control
// passes over, and which node is that control: the avatar button of the toolbar.
#pragma once

#include <optional>
#include <string_view>

namespace wynfold {

struct ChromeProfileControl {
    // What the search knows of one node.
    struct Observation {
        std::optional<std::string_view> role;
        std::optional<std::string_view> identifier;
        bool inToolbar = false; // the node lies somewhere below a toolbar
        std::optional<std::string_view> popupValue;
        bool hasPopup = false;
    };

    // Web content, tab groups, lists, tables, text fields and menus: whatever they hold is
    // never the profile control, and a page can make them arbitrarily large.
    static bool skipsContents(std::optional<std::string_view> role);
    // A button with one of the avatar's known identifiers anywhere, or inside a toolbar a pop-up
    // or menu button, or a plain button that opens a menu.
    static bool isCandidate(const Observation& node);
    // The roles a profile control can have; only nodes with one of them are looked at closely.
    static bool hasCandidateRole(std::optional<std::string_view> role);
};

} // namespace wynfold
