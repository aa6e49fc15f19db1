/*
 * Turns what is known at each save stage into the first refusal that applies: a reason for the
 * program and a sentence for the user. The three overloads are chains of early returns without
 * state, so the order of the checks alone decides which obstacle is named when several hold. Only
 * an incomplete inventory builds its sentence from data; the others use fixed text.
 */
#include "WynfoldCore/Setups/SaveRefusal.h"

#include "WynfoldCore/Text/PlainTextOrder.h"

#include <set>

namespace wynfold {
namespace {

using Reason = SaveRefusal::Reason;

std::string joined(const std::set<std::string, PlainTextLess>& names) {
    std::string list;
    for (const auto& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The apps whose windows or browser profiles could not be read are named once each, in plain
// text order, so the user knows which ones to open.
std::optional<std::string> incompleteInventorySentence(const InventoryGaps& gaps) {
    // A window list that could not be read is a gap even when no app is named, so all three
    // conditions must hold.
    if (gaps.windowListRead && gaps.unreadableApps.empty() && gaps.unverifiedApps.empty())
        return std::nullopt;
    // One set takes both lists: unreadable B and A with unverified B gives "A, B".
    std::set<std::string, PlainTextLess> names(gaps.unreadableApps.begin(),
                                               gaps.unreadableApps.end());
    names.insert(gaps.unverifiedApps.begin(), gaps.unverifiedApps.end());
    // Without names the window list itself failed. If apps were named as well, the sentence with
    // their names wins.
    if (names.empty())
        return "Could not read the current windows. Try saving again.";
    return "Waiting for window or profile details from " + joined(names) +
           ". Open those apps, then try saving again.";
}

} // namespace

std::optional<SaveRefusal> saveRefusal(const SaveStartFacts& facts) {
    if (facts.isBusy)
        return SaveRefusal{Reason::busy,
                           "Wait for the current move to finish before saving a setup."};
    if (!facts.setupsReadable)
        return SaveRefusal{
            Reason::setupsUnreadable,
            "Saved setups could not be read. Resolve that error before saving another setup."};
    return std::nullopt;
}

std::optional<SaveRefusal> saveRefusal(const SaveReadingFacts& facts) {
    if (!facts.hasWindowAccess)
        return SaveRefusal{Reason::noWindowAccess, "Allow window access before saving a setup."};
    if (!facts.desktopMovementAvailable)
        return SaveRefusal{Reason::noDesktopMovement,
                           "Desktop movement is unavailable in this desktop environment."};
    // The sentence is also the verdict: it is absent exactly when nothing is missing.
    if (auto sentence = incompleteInventorySentence(facts.inventory))
        return SaveRefusal{Reason::incompleteInventory, std::move(*sentence)};
    // An ordinary save passes here whatever guideRequirementsMet says, as the flag counts only
    // together with savesGuidePreview.
    if (facts.savesGuidePreview && !facts.guideRequirementsMet)
        return SaveRefusal{Reason::guideRequirementsMissing,
                           "Review your screen settings, then try again."};
    return std::nullopt;
}

std::optional<SaveRefusal> saveRefusal(const SaveCaptureFacts& facts) {
    if (facts.guidePreviewChanged)
        return SaveRefusal{Reason::guidePreviewChanged,
                           "Your windows changed. Review the updated preview, then save again."};
    if (facts.updatePreviewChanged)
        return SaveRefusal{Reason::updatePreviewChanged,
                           "The window layout changed. Review the refreshed preview, then update."};
    // Comes last, so a changed preview is reported first even when no window is left.
    if (!facts.hasOrdinaryWindows)
        return SaveRefusal{
            Reason::noOrdinaryWindows,
            "There are no ordinary windows to save yet. Open an app window, then try again."};
    return std::nullopt;
}

} // namespace wynfold
