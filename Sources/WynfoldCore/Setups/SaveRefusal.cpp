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

// The apps are named once each, in plain text order, so the user knows which ones to open. A
// browser whose window profiles are still being read needs no opening, only a few seconds.
std::optional<std::string> incompleteInventorySentence(const InventoryGaps& gaps) {
    if (gaps.windowListRead && gaps.unreadableApps.empty() && gaps.unverifiedApps.empty())
        return std::nullopt;
    const std::set<std::string, PlainTextLess> unreadable(gaps.unreadableApps.begin(),
                                                          gaps.unreadableApps.end());
    std::set<std::string, PlainTextLess> reading(gaps.unverifiedApps.begin(),
                                                 gaps.unverifiedApps.end());
    std::erase_if(reading, [&](const std::string& name) { return unreadable.contains(name); });
    if (unreadable.empty() && reading.empty())
        return "Could not read the current windows. Try saving again.";
    if (reading.empty())
        return "Waiting for window or profile details from " + joined(unreadable) +
               ". Open those apps, then try saving again.";
    const auto waitForProfiles = "Waiting for profile details from " + joined(reading) +
                                 ". Wait a few seconds, then try saving again.";
    if (unreadable.empty())
        return waitForProfiles;
    return "Waiting for window details from " + joined(unreadable) + ". Open those apps. " +
           waitForProfiles;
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
    if (auto sentence = incompleteInventorySentence(facts.inventory))
        return SaveRefusal{Reason::incompleteInventory, std::move(*sentence)};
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
    if (!facts.hasOrdinaryWindows)
        return SaveRefusal{
            Reason::noOrdinaryWindows,
            "There are no ordinary windows to save yet. Open an app window, then try again."};
    return std::nullopt;
}

} // namespace wynfold
