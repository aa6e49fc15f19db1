// Why a save is refused: each stage's first refusal by the order of its checks, with the sentence
// the user reads, and the apps a reading missed named once each in plain text order.
#include "WynfoldCore/Setups/SaveRefusal.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Reason = SaveRefusal::Reason;

// The sentences are spelled out in full here, so any change of wording in what the user reads has
// to be made in the test as well.
const std::string busy = "Wait for the current move to finish before saving a setup.";
const std::string unreadableSetups =
    "Saved setups could not be read. Resolve that error before saving another setup.";
const std::string noAccess = "Allow window access before saving a setup.";
const std::string noDesktopMovement =
    "Desktop movement is unavailable in this desktop environment.";
const std::string unreadWindows = "Could not read the current windows. Try saving again.";
const std::string reviewScreens = "Review your screen settings, then try again.";
const std::string windowsChanged =
    "Your windows changed. Review the updated preview, then save again.";
const std::string layoutChanged =
    "The window layout changed. Review the refreshed preview, then update.";
const std::string noWindows =
    "There are no ordinary windows to save yet. Open an app window, then try again.";

// Takes the names already joined, so each row states the order and the commas it expects.
std::string waitingFor(const std::string& apps) {
    return "Waiting for window or profile details from " + apps +
           ". Open those apps, then try saving again.";
}

// One row type serves the three stages. Facts is the stage's own struct, and its type selects the
// saveRefusal overload that is called.
template <class Facts> struct Row {
    const char* what;
    Facts facts;
    std::optional<Reason> reason; // absent: the save goes on
    std::optional<std::string> sentence;
};

// Callers name Facts explicitly, because it cannot be deduced from nested braces.
template <class Facts> void expectRows(std::initializer_list<Row<Facts>> rows) {
    for (const auto& row : rows) {
        const auto refusal = saveRefusal(row.facts);
        // Reason and sentence are compared separately, since different causes can share a reason:
        // an unread window list and unreadable apps are both incompleteInventory but read
        // differently. An absent value on both sides means the save goes on.
        EXPECT_EQ(refusal ? std::optional(refusal->reason) : std::nullopt, row.reason) << row.what;
        EXPECT_EQ(refusal ? std::optional(refusal->sentence) : std::nullopt, row.sentence)
            << row.what;
    }
}

// The empty facts of the first row pass, so the defaults describe a save with nothing in its way
// and a row sets just what it changes. With both obstacles present, busy is reported and the
// unreadable setups wait until the move is over.
TEST(SaveRefusal, BeforeTheWindowsAreReadAgain) {
    expectRows<SaveStartFacts>({
        {"nothing in the way", {}, std::nullopt, std::nullopt},
        {"busy", {.isBusy = true}, Reason::busy, busy},
        {"setups unreadable",
         {.setupsReadable = false},
         Reason::setupsUnreadable,
         unreadableSetups},
        {"busy comes first", {.isBusy = true, .setupsReadable = false}, Reason::busy, busy},
    });
}

// The checks run in this order: window access, Desktop movement, inventory, guide requirements.
// The rows with several obstacles pin it, since each expects the earliest one to be named. Missing
// guide requirements refuse a save only when savesGuidePreview is set.
TEST(SaveRefusal, AfterTheWindowsWereReadAgain) {
    // The window list failed but no app is named, which gives the general sentence about reading
    // the windows instead of the one that lists apps.
    const InventoryGaps unread{.windowListRead = false};
    expectRows<SaveReadingFacts>({
        {"nothing in the way", {}, std::nullopt, std::nullopt},
        {"no window access", {.hasWindowAccess = false}, Reason::noWindowAccess, noAccess},
        {"no Desktop movement",
         {.desktopMovementAvailable = false},
         Reason::noDesktopMovement,
         noDesktopMovement},
        {"window list unread", {.inventory = unread}, Reason::incompleteInventory, unreadWindows},
        {"guide requirements missing",
         {.savesGuidePreview = true, .guideRequirementsMet = false},
         Reason::guideRequirementsMissing,
         reviewScreens},
        {"guide requirements asked only of the guide's save",
         {.guideRequirementsMet = false},
         std::nullopt,
         std::nullopt},
        {"access comes before everything",
         {.hasWindowAccess = false,
          .desktopMovementAvailable = false,
          .inventory = unread,
          .savesGuidePreview = true,
          .guideRequirementsMet = false},
         Reason::noWindowAccess,
         noAccess},
        {"Desktop movement before the inventory",
         {.desktopMovementAvailable = false, .inventory = unread},
         Reason::noDesktopMovement,
         noDesktopMovement},
        {"the inventory before the guide",
         {.inventory = unread, .savesGuidePreview = true, .guideRequirementsMet = false},
         Reason::incompleteInventory,
         unreadWindows},
    });
}

// One sentence over the union of the apps whose windows and the browsers whose profiles could
// not be read.
TEST(SaveRefusal, AReadingThatMissedAppsNamesEachOnceInPlainTextOrder) {
    // The two lists are merged before sorting, so Notes appears once though it is in both. Plain
    // order compares character codes: N is 78 and m is 109, so Notes comes before mail. When apps
    // are named and the window list is unread too, the sentence with the names wins because it
    // tells the user which apps to open.
    expectRows<SaveReadingFacts>({
        {"one unreadable app",
         {.inventory = {.unreadableApps = {"Mail"}}},
         Reason::incompleteInventory,
         waitingFor("Mail")},
        {"a browser whose profiles are still being read",
         {.inventory = {.unverifiedApps = {"Google Chrome"}}},
         Reason::incompleteInventory,
         waitingFor("Google Chrome")},
        {"the union sorted, upper case first, an app in both named once",
         {.inventory = {.unreadableApps = {"mail", "Notes"},
                        .unverifiedApps = {"Google Chrome", "Notes", "Chromium"}}},
         Reason::incompleteInventory,
         waitingFor("Chromium, Google Chrome, Notes, mail")},
        {"names win over an unread window list",
         {.inventory = {.windowListRead = false, .unreadableApps = {"Mail"}}},
         Reason::incompleteInventory,
         waitingFor("Mail")},
    });
}

// A changed preview is reported ahead of an empty capture, so a user whose windows all closed
// meanwhile is first asked to look at the new preview. The guide's preview comes before the
// update's, and the last two rows pin both steps of that order.
TEST(SaveRefusal, AfterTheCapture) {
    expectRows<SaveCaptureFacts>({
        {"nothing in the way", {}, std::nullopt, std::nullopt},
        {"the guide's preview changed",
         {.guidePreviewChanged = true},
         Reason::guidePreviewChanged,
         windowsChanged},
        {"the update preview changed",
         {.updatePreviewChanged = true},
         Reason::updatePreviewChanged,
         layoutChanged},
        {"no ordinary windows",
         {.hasOrdinaryWindows = false},
         Reason::noOrdinaryWindows,
         noWindows},
        {"the guide's preview comes first",
         {.guidePreviewChanged = true, .updatePreviewChanged = true, .hasOrdinaryWindows = false},
         Reason::guidePreviewChanged,
         windowsChanged},
        {"the update preview before the empty capture",
         {.updatePreviewChanged = true, .hasOrdinaryWindows = false},
         Reason::updatePreviewChanged,
         layoutChanged},
    });
}

} // namespace
} // namespace wynfold
