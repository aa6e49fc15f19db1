/*
 * Takes the Setups page and its editor sheet through a run of states on the simulated desktop and
 * hands a picture of each to the caller's save functions. The scenes share one model, window and
 * desktop and build on each other: the library is emptied first, three setups are saved with
 * windows moved in between, and the later scenes look those up by name or as the current setup.
 * Changes made straight on the simulated desktop reach the page through the model, by a check or a
 * refresh. Window places are noted at the start and put back near the end, before the last scene.
 */
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Setups/SetupCard.h"
#include "WynfoldUI/Setups/SetupDetailsToggle.h"
#include "WynfoldUI/Setups/SetupEditor.h"
#include "WynfoldUI/Setups/SetupsView.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

namespace wynfold::ui {
namespace {

// Gives a copy of the first setup with this name, so the caller can go on using it while the
// library changes, or nothing when none has it.
std::optional<SavedSetup> setupNamed(const WynfoldModel& model, const std::string& name) {
    for (const auto& setup : model.library().setups())
        if (setup.name == name)
            return setup;
    return std::nullopt;
}

// Gives an empty string when no setup has this id.
std::string nameOf(const WynfoldModel& model, const UUID& id) {
    for (const auto& setup : model.library().setups())
        if (setup.id == id)
            return setup.name;
    return {};
}

} // namespace

// `written &= ...` evaluates its right side whatever came before, so one failed picture does not
// stop the scenes after it, yet still makes the result false.
bool writeSetupsScreenshots(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                            const SaveWidgetPicture& save, const SaveDrawnPicture& savePicture) {
    // The cast is not checked at run time: the page kept under `Page::setups` has to be a
    // SetupsView.
    auto& page = *static_cast<SetupsView*>(window.mainView().pageWidget(Page::setups));
    // Pictures the whole window on the Setups section. The page is synced by hand after the
    // section change and then given time to settle. `shoot("empty")` is saved as "setups-empty".
    const auto shoot = [&](const char* scene) {
        model.navigation().setSelectedSection(AppSection::setups);
        window.flush();
        page.sync(model);
        runFor(200);
        return save(window, QStringLiteral("setups-%1").arg(scene));
    };
    // Pictures the open sheet alone, as "setup-editor-rename" for `shootSheet("rename")`. A sheet
    // that did not open counts as a picture not written.
    const auto shootSheet = [&](const char* scene) {
        window.flush();
        runFor(300); // sheets open and lay out
        auto* sheet = window.openSheet();
        if (!sheet)
            return false;
        return save(*sheet, QStringLiteral("setup-editor-%1").arg(scene));
    };

    // The windows go back where they were, for the scenes that follow.
    std::map<std::uint32_t, std::vector<std::uint64_t>> placed;
    // Inside this loop `window` is the simulated window and hides the main window of the same
    // name.
    for (const auto& live : model.picture().windows())
        if (const auto* window = demo.world().desktop.window(live.id))
            placed[live.id] = window->spaces;

    // Loops over a copy of the list, as removing a setup changes the library's own.
    for (const auto& setup : SetupList(model.library().setups()))
        model.library().removeSetup(setup.id);
    model.restoreState().dismissResult();
    model.refresh(OnboardingPreview::keep);
    bool written = shoot("empty");

    (void)saveDemoSetup(model, "Writing");
    // Moving a window before the next save gives that setup an arrangement of its own.
    moveToDesktop(model, demo, "Inbox", 0, 1);
    (void)saveDemoSetup(model, "Mail and notes");
    moveToDesktop(model, demo, "Terminal", 0, 1);
    (void)saveDemoSetup(model, "Deep work with a terminal and every reference open");
    // The policy is changed before the picture, so that one of the three setups differs from the
    // others in it.
    if (const auto writing = setupNamed(model, "Writing"))
        model.library().setAppOpeningPolicy(AppOpeningPolicy::never, writing->id);
    written &= shoot("3-setups");
    if (const auto cards = page.cards(); !cards.empty()) {
        // The card is used again after `shoot` has synced the page, so a sync has to keep the
        // cards of setups that are still there.
        auto& card = *cards.front();
        card.details().setExpanded(true);
        written &= shoot("details");
        // Closed again, so that the menu and the confirmation are pictured over a card of its
        // usual height.
        card.details().setExpanded(false);
        window.flush();
        runFor(200);

        auto& menu = card.optionsMenu();
        // The click has to return while the menu is open; a menu that blocked until closed would
        // hold the scenes here.
        card.optionsButton().click();
        runFor(300);
        written &= savePicture([&] { return withPopup(window, menu); }, "setups-options-menu");
        menu.hide();

        card.deleteAction().trigger();
        runFor(300);
        if (auto* confirmation = page.deleteConfirmation()) {
            written &= savePicture([&] { return withPopup(window, *confirmation); },
                                   "setups-delete-confirmation");
            // Answered with Cancel, as the scenes below still need the saved setups.
            if (auto* cancel = confirmation->button("Cancel"))
                cancel->click();
        }
    }

    // The notice of missing window access.
    demo.world().desktop.setTrusted(false);
    // The trust flag is set on the simulated desktop behind the model's back; the check makes the
    // model look at it again.
    model.windowAccess().check();
    written &= shoot("access-notice");
    demo.world().desktop.setTrusted(true);
    model.windowAccess().check();

    model.library().openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
    written &= shootSheet("create");
    // Closed before the next sheet is opened, as `shootSheet` takes whichever sheet the window has
    // open.
    model.library().closeSetupEditor();
    {
        // Declared before the browser is opened and removed at the end of the block, so the folder
        // is there until the browser has quit.
        const QTemporaryDir browserData;
        openUnreadableBrowser(model, demo, browserData.path().toStdString());
        model.library().openSetupEditor(
            SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
        written &= shootSheet("create-unreadable-profiles");
        model.library().closeSetupEditor();
        quitUnreadableBrowser(model, demo);
    }
    if (const auto writing = setupNamed(model, "Writing")) {
        model.library().openSetupEditor(
            SetupEditorRequest{.mode = SetupEditorRequest::Mode::rename, .setup = *writing});
        written &= shootSheet("rename");
        model.library().closeSetupEditor();
    }
    // The current setup with two windows moved since it was saved.
    moveToDesktop(model, demo, "Inbox", 0, 3);
    moveToDesktop(model, demo, "notes.md", 0, 2);
    if (const auto current = model.library().currentSetupID()) {
        (void)model.library().requestSetupUpdate(*current);
        written &= shootSheet("update");
        model.library().closeSetupEditor();
    }
    // An update whose windows cannot all be read, with its sentence and "Try again".
    if (const auto current = model.library().currentSetupID()) {
        // Access is taken away before the sheet opens, so that it meets the unreadable windows
        // from the start, and given back once it is closed.
        demo.world().desktop.setTrusted(false);
        model.windowAccess().check();
        for (const auto& setup : model.library().setups())
            if (setup.id == *current)
                model.library().openSetupEditor(
                    SetupEditorRequest{.mode = SetupEditorRequest::Mode::update, .setup = setup});
        written &= shootSheet("update-unreadable");
        model.library().closeSetupEditor();
        demo.world().desktop.setTrusted(true);
        model.windowAccess().check();
    }

    // A restore of the current setup followed by its progress banner, one window slow to move,
    // and then its result, under a name too long for the banner's line.
    if (const auto current = model.library().currentSetupID()) {
        // Kept before the renaming, to be put back after the result is pictured.
        const auto name = nameOf(model, *current);
        (void)model.library().renameSetup(
            *current, "Deep work with a terminal, the notes, the mail and every reference "
                      "window open on the second screen");
        setMoveDelay(model, demo, "notes.md", std::chrono::seconds(3));
        model.restorer().restoreStoredSetup(*current);
        window.flush();
        runFor(1200);
        written &= save(window, "setups-restoring");
        waitUntilIdle(model);
        // Clears the delay of every window in the picture once the restore has ended, so that
        // later moves are not held up.
        for (const auto& live : model.picture().windows())
            if (auto* slow = demo.world().desktop.window(live.id))
                slow->spaceMoveDelay = platform::Duration{0};
        written &= shoot("restored");
        model.restoreState().dismissResult();
        (void)model.library().renameSetup(*current, name);
    }
    // Puts back the Desktops directly, by window id; a window that is gone is passed over. The
    // refresh then shows the model the change.
    for (const auto& [id, spaces] : placed)
        if (auto* moved = demo.world().desktop.window(id))
            moved->spaces = spaces;
    model.refresh(OnboardingPreview::keep);

    // A save that keeps a browser's windows without their profiles says so in the status and in
    // the setup's details. Last, as it makes its setup the current one.
    {
        const QTemporaryDir browserData;
        openUnreadableBrowser(model, demo, browserData.path().toStdString());
        if (saveDemoSetup(model, "Browsing")) {
            model.navigation().setSelectedSection(AppSection::setups);
            window.flush();
            // Synced here already, as the new setup's card has to exist before the cards are asked
            // for; `shoot` would sync too late for that.
            page.sync(model);
            if (const auto cards = page.cards(); !cards.empty()) {
                cards.back()->details().setExpanded(true);
                runFor(200);
                // Scrolled after the pause, when the opened details have their full height; the
                // new setup's card is taken to be the last one.
                if (auto* scroll = page.findChild<QScrollArea*>())
                    scroll->ensureWidgetVisible(cards.back(), 0, 0);
                written &= shoot("saved-without-profiles");
            }
        }
        quitUnreadableBrowser(model, demo);
    }
    window.flush();
    return written;
}

} // namespace wynfold::ui
