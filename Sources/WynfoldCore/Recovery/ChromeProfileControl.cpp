/*
 * Sorts the nodes of a window's tree by role, identifier and position alone, keeping no state. The
 * strongest sign is tried first: a known avatar identifier settles the matter wherever the node
 * lies, and only without one do the toolbar and menu tests count.
 */
#include "WynfoldCore/Recovery/ChromeProfileControl.h"

#include <algorithm>
#include <array>

namespace wynfold {
namespace {

constexpr std::array<std::string_view, 8> skippedRoles{
    "AXWebArea",  "AXTabGroup",  "AXList", "AXTable",
    "AXTextArea", "AXTextField", "AXMenu", "AXMenuItem",
};
constexpr std::string_view button = "AXButton";
constexpr std::string_view popUpButton = "AXPopUpButton";
constexpr std::string_view menuButton = "AXMenuButton";
constexpr std::array<std::string_view, 2> avatarIdentifiers{"kToolbarAvatarButtonElementId",
                                                            "AvatarToolbarButton"};

// An absent text is in no list, so a node without a role is not skipped, and one without an
// identifier goes on to the toolbar tests.
bool isOneOf(std::optional<std::string_view> text, const auto& list) {
    return text && std::ranges::find(list, *text) != list.end();
}

} // namespace

bool ChromeProfileControl::skipsContents(std::optional<std::string_view> role) {
    return isOneOf(role, skippedRoles);
}

bool ChromeProfileControl::hasCandidateRole(std::optional<std::string_view> role) {
    return role == button || role == popUpButton || role == menuButton;
}

bool ChromeProfileControl::isCandidate(const Observation& node) {
    if (!hasCandidateRole(node.role))
        return false;
    if (isOneOf(node.identifier, avatarIdentifiers))
        return true;
    if (!node.inToolbar)
        return false;
    if (node.role != button)
        return true;
    // Toolbars also hold plain buttons that open nothing, so this role needs a sign of a menu.
    return node.popupValue == "menu" || node.hasPopup;
}

} // namespace wynfold
