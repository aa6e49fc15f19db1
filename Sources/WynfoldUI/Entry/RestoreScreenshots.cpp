/*
 * Shows made-up restore results in the real window and saves pictures of them, without running a
 * restore. Banners come from a result published to the model, details pages from one passed to the
 * navigation, and overlays from hand-filled states drawn over a grab of the window. All scenes
 * share one window and one model, so a scene that changes the size, the hover, the focus or the
 * status line puts it back before the next. A failed save makes the final answer false, but the
 * remaining pictures are still attempted.
 */
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldUI/Activity/ActivityListView.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Overlay/RestoreOverlayView.h"
#include "WynfoldUI/Results/RestoreAppResultCard.h"
#include "WynfoldUI/Results/RestoreDetailsView.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <iostream>

namespace wynfold::ui {
namespace {

using Category = RestoreResultCategory;

// Leaves `profileName` unset; callers that show a browser profile assign it on the returned row.
RestoreWindowResult line(std::uint32_t id, const char* bundleID, const char* appName,
                         const char* title, Category category, const char* reason) {
    return {.id = id,
            .bundleID = bundleID,
            .appName = appName,
            .windowTitle = std::string(title),
            .category = category,
            .reason = reason};
}

// A restore of the demo's "Work" setup with a window in every category.
RestoreResult everyCategory() {
    constexpr auto editor = "org.example.Editor";
    constexpr auto browser = "org.example.Browser";
    auto profiled = line(5, browser, "Browser", "Project board", Category::leftOut,
                         "You left this window out of the restore.");
    profiled.profileName = "Work";
    // The counts are written by hand and have to agree with the rows: restored 1, 2 and 4,
    // unchanged 3, left out by choice 5, left closed by preference 7, failed 8, which leaves 6 and
    // 9 as the two skipped. 3 + 1 + 1 + 1 + 1 + 2 = 9, the total. Change a row's category and its
    // count has to change too.
    return {.name = "Work",
            .total = 9,
            .restored = 3,
            .unchanged = 1,
            .skipped = 2,
            .skippedByChoice = 1,
            .skippedByPreference = 1,
            .failed = 1,
            .createdDesktops = 1,
            .desktopCleanup = {.removed = 1, .occupied = 1},
            .windows = {line(1, editor, "Editor 10", "notes.md", Category::restored,
                             "Moved to its saved place."),
                        line(2, editor, "Editor 10", "todo.md", Category::restored,
                             "Moved to its saved place."),
                        line(3, "org.example.Terminal", "Terminal", "Shell",
                             Category::alreadyInPlace, "Already where the setup has it."),
                        line(4, "org.example.Editor2", "Editor 2", "draft.txt", Category::restored,
                             "Moved to its saved place."),
                        profiled,
                        line(6, browser, "Browser", "", Category::unavailable,
                             "No open window of Browser looks like this one."),
                        line(7, "org.example.Mail", "Mail", "Inbox", Category::leftClosed,
                             "Mail stayed closed, as this setup asks."),
                        line(8, "org.example.Music", "Music", "Library", Category::incomplete,
                             "Music kept the window away from its saved size."),
                        line(9, "org.example.Notes", "Notes", "Ideas", Category::notAttempted,
                             "Restore was stopped before this window was checked.")}};
}

// A restore while the browser that holds the saved profile windows was already open when the
// session's accessibility came on: neither window can be told apart before it restarts.
RestoreResult unreadableProfiles() {
    const std::string browser(BrowserProfile::browserBundleID);
    // Taken from the shared recovery sentences instead of typed here, so the picture follows any
    // change to their wording.
    const auto reason = recoverySentences::unreadableBrowserProfiles("Chromium Web Browser");
    auto window = [&](std::uint32_t id, const char* title, const char* profile) {
        auto result =
            line(id, browser.c_str(), "Chromium Web Browser", title, Category::unavailable, "");
        // `line` takes its reason as a C string, so it gets an empty one and the composed sentence
        // is put in afterwards.
        result.reason = reason;
        result.profileName = profile;
        return result;
    };
    return {.name = "Browsing",
            .total = 3,
            .unchanged = 1,
            .skipped = 2,
            .windows = {line(1, "org.example.Editor", "Editor 10", "notes.md",
                             Category::alreadyInPlace, "Already where the setup has it."),
                        window(2, "Project board", "Work"), window(3, "Recipes", "Home")}};
}

// The overlay gets this function as its clock, and the scenes' start times come from it too, so
// the two can be compared. A start time from another clock would give a meaningless running time.
platform::Instant steadyNow() {
    return platform::Instant{std::chrono::duration_cast<platform::Duration>(
        std::chrono::steady_clock::now().time_since_epoch())};
}

enum class Compositor { running, absent };

// The overlay with `state` over a picture of the main window, as a screen with a compositor
// shows it, or without one, the card alone.
QPixmap overlayOver(MainWindow& window, const RestoreOverlayState& state,
                    Compositor compositor = Compositor::running) {
    // The grab holds device pixels, while widgets are sized in logical ones. At a ratio of 2, a
    // picture 2000 pixels wide needs a view 1000 wide, hence the division below; without it the
    // overlay would be laid out too large for the window.
    auto picture = window.grab().toImage();
    RestoreOverlayView view(state, {.icons = savedAppIcons(),
                                    .now = steadyNow,
                                    .translucentBackdrop = compositor == Compositor::running});
    view.resize(picture.size() / picture.devicePixelRatio());
    view.present(state);
    // The card's arrival and the icons' changes settle first.
    runFor(500);
    QPainter painter(&picture);
    view.render(&painter);
    // Ends painting before the image is converted, so that no painter is still active on it when
    // it is read.
    painter.end();
    return QPixmap::fromImage(picture);
}

// Finds only the cards that exist at the time of the call, so callers flush the window and let
// events run after changing the details page. A card without a window list is passed over.
void openWindowLists(QWidget& window) {
    for (auto* card : window.findChildren<RestoreAppResultCard*>())
        if (card->windowList())
            card->windowList()->setExpanded(true);
}

// A restore that found every window in place and removed the Desktop it left empty: Home's
// banner and footer and its row in the Activity log, each with its one category link, then its
// details page, which tells of the removal.
bool saveDesktopRemovedScenes(WynfoldModel& model, MainWindow& window,
                              const SaveWidgetPicture& save) {
    constexpr auto inPlace = "Already where the setup has it.";
    RestoreResult result{.name = "Studio",
                         .total = 3,
                         .unchanged = 3,
                         .windows = {line(1, "org.example.Editor", "Editor 10", "notes.md",
                                          Category::alreadyInPlace, inPlace),
                                     line(2, "org.example.Terminal", "Terminal", "Shell",
                                          Category::alreadyInPlace, inPlace),
                                     line(3, "org.example.Browser", "Browser", "Project board",
                                          Category::alreadyInPlace, inPlace)}};
    result.desktopCleanup.removed = 1;
    // Kept to be said again at the end. The published result is not put back here, so the caller
    // publishes its own once this returns; the row added to the Activity log stays.
    const auto status = model.status().lastStatus();
    model.restoreState().publish(result);
    model.status().say(result.summary());
    model.status().add("Restore finished: Studio", result.summary(), true, result);
    model.navigation().setSelectedSection(AppSection::home);
    window.flush();
    bool written = save(window, "restore-result-desktop-removed");
    model.navigation().setSelectedSection(AppSection::activity);
    window.flush();
    written &= save(window, "activity-restore-desktop-removed");
    if (auto* list = window.findChild<ActivityListView*>()) {
        // The pointer over the restore's title, which it underlines.
        const auto index = list->model()->index(0, 0);
        // `index` is row 0, so this relies on the restore just added being listed first. The row
        // is drawn by a delegate and its title is no widget, so the delegate is asked where the
        // title lies; without a rectangle the pointed picture is left out.
        if (const auto button =
                list->delegate().geometry(list->visualRect(index), index).titleButton) {
            // An item view takes mouse events on its viewport, so the local point is in viewport
            // coordinates and the event is sent there. The real pointer does not move.
            QMouseEvent move(QEvent::MouseMove, QPointF(button->center()),
                             QPointF(list->viewport()->mapToGlobal(button->center())), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
            window.flush();
            written &= save(window, "activity-restore-title-pointed");
            // Takes the hover away again, so that the focus pictures below do not also show the
            // pointer's underline.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(list->viewport(), &leave);
        }
        // The keyboard on the restore's title, then on its first link.
        list->setCurrentIndex(index);
        focusWithKeyboard(*list);
        window.flush();
        written &= save(window, "activity-restore-title-focused");
        // Sent straight to the list, so it does not depend on which window the desktop has made
        // active.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(list, &tab);
        window.flush();
        runFor(50);
        written &= save(window, "activity-restore-link-focused");
        // The pages after this one show no ring.
        window.setAttribute(Qt::WA_KeyboardFocusChange, false);
        // No widget may hold the focus at this point, in which case there is nothing to clear.
        if (auto* focused = QApplication::focusWidget())
            focused->clearFocus();
    }
    model.navigation().showRestoreDetails(result, std::nullopt);
    window.flush();
    written &= save(window, "restore-details-desktop-removed");
    model.navigation().setSelectedSection(AppSection::home);
    model.status().say(status);
    return written;
}

} // namespace

bool saveRestoreScreenshots(WynfoldModel& model, MainWindow& window, const SaveWidgetPicture& save,
                            const SaveDrawnPicture& savePicture) {
    // Published again after the long name and after the removed Desktop, since each of those puts
    // another result in its place.
    const auto result = everyCategory();
    // Gathered with `&=`, which does not short-circuit: after one failure the later saves still
    // run, and the answer stays false.
    bool written = true;
    model.navigation().setSelectedSection(AppSection::home);
    model.restoreState().publish(result);
    window.flush();
    written &= save(window, "restore-result-banner");
    // A setup named at great length, in the narrowest window: the name is cut, the verdict stays.
    auto longNamed = result;
    // The text has 106 characters and is cut to 100, so the name ends in “on th”.
    longNamed.name = std::string("Morning planning with the calendar, the team chat, the notes "
                                 "and every reference document open on the left")
                         .substr(0, 100);
    // Only the width shrinks; the full size is kept so that the scenes after this one get it back.
    const auto size = window.size();
    window.resize(window.minimumSize().width(), size.height());
    model.restoreState().publish(longNamed);
    window.flush();
    written &= save(window, "restore-result-banner-long-name");
    model.restoreState().publish(result);
    window.resize(size);
    window.flush();
    written &= saveDesktopRemovedScenes(model, window, save);
    model.restoreState().publish(result);
    window.flush();

    // The last app is not installed here: it has no icon, and the placeholder stands in.
    const auto started = steadyNow() + platform::seconds(-6.2);
    // The start lies 6.2 seconds in the past, so the overlay shows a restore well under way.
    // overlayOver lets another half second pass before it draws, so the time shown is a little
    // longer than 6.2 seconds.
    RestoreOverlayState running{.title = "Restoring “Work”",
                                .detail = "Placing “notes.md”",
                                .count = "3 of 9 windows checked",
                                .activeBundleID = "org.example.Editor",
                                .apps = {"org.example.Editor", "org.example.Terminal",
                                         "org.example.Browser", "org.example.Mail",
                                         "org.example.Sketchpad"},
                                .startedAt = started};
    // Passed as a function, so the overlay is built and drawn when `savePicture` calls it, not
    // while the arguments are prepared.
    written &= savePicture([&] { return overlayOver(window, running); }, "overlay-running");
    written &= savePicture([&] { return overlayOver(window, running, Compositor::absent); },
                           "overlay-running-no-compositor");
    auto ended = running;
    // Outcome and title are worked out from the result, but the two texts below are typed by hand.
    // “4 of 9” is the 3 restored windows plus the 1 unchanged, and the extra Desktop kept is the
    // one counted as occupied in the cleanup.
    ended.outcome = restoreOverlayOutcome(result);
    ended.title = result.title();
    ended.detail = "See the restore result in Wynfold.";
    ended.count = "4 of 9 windows in place · 1 extra Desktop kept";
    // Counted from `started` and not from now, so the ended overlay spans exactly 7.5 seconds
    // however long the earlier pictures took.
    ended.stoppedAt = started + platform::seconds(7.5);
    written &= savePicture([&] { return overlayOver(window, ended); }, "overlay-outcome");
    // Every window in place: the track, the glyph and the placeholder turn mint.
    auto restored = ended;
    // The copy keeps the apps and both times of `ended`; only the outcome and the texts differ.
    restored.outcome = RestoreOverlayOutcome::restored;
    restored.title = "Work is in place";
    restored.detail = "Window layout restored.";
    restored.count = "9 of 9 windows in place";
    written &= savePicture([&] { return overlayOver(window, restored); }, "overlay-restored");

    model.navigation().showRestoreDetails(result, std::nullopt);
    window.flush();
    // Gives the new page a moment of real time before its cards are looked up and opened.
    runFor(50);
    openWindowLists(window);
    written &= save(window, "restore-details");
    // The Desktops the restore created and cleaned up, at the end of the page.
    if (auto* page = window.findChild<RestoreDetailsView*>(); page && page->desktopSection()) {
        scrollTo(*page->desktopSection());
        written &= save(window, "restore-details-desktops");
    }
    // The same result opened on one category; row 5, “Project board”, is the only window in it.
    model.navigation().showRestoreDetails(result, Category::leftOut);
    window.flush();
    written &= save(window, "restore-details-left-out");
    // Handed to the page directly and never published, so the model still holds the earlier result
    // until it is dismissed below.
    model.navigation().showRestoreDetails(unreadableProfiles(), std::nullopt);
    window.flush();
    runFor(50);
    openWindowLists(window);
    written &= save(window, "restore-details-unreadable-profiles");
    // Leaves the window on Home with no result showing, so that pictures taken afterwards do not
    // carry this made-up restore's banner.
    model.navigation().setSelectedSection(AppSection::home);
    model.restoreState().dismissResult();
    window.flush();
    return written;
}

} // namespace wynfold::ui
