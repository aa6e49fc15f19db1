#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Home/ActiveSetupCard.h"
#include "WynfoldUI/Home/HomeDesktopTile.h"
#include "WynfoldUI/Home/HomeScreenCard.h"
#include "WynfoldUI/Home/ScreenOverview.h"
#include "WynfoldUI/Home/SetupSwitcher.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QScrollArea>
#include <algorithm>
#include <utility>
#include <vector>

namespace wynfold::ui {

bool writeHomeScreenshots(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                          const SaveWidgetPicture& save, const SaveDrawnPicture& savePicture) {
    const auto shoot = [&](const char* scene) {
        model.navigation().setSelectedSection(AppSection::home);
        // Judged now, as Home judges the layout when it is shown: a save leaves the verdict to
        // the next three-second check, whose turn would decide what the picture says.
        model.library().refreshSetupChanges();
        window.flush();
        runFor(450); // past the page's fade-in
        return save(window, QStringLiteral("home-%1").arg(scene));
    };
    for (const auto& setup : SetupList(model.library().setups()))
        model.library().removeSetup(setup.id);
    model.refresh(OnboardingPreview::keep);
    bool written = shoot("0-setups");

    (void)saveDemoSetup(model, "Writing");
    written &= shoot("1-setup");
    // The keyboard's ring a gap outside a filled button and around a link.
    for (const auto& [title, scene] :
         {std::pair{"Restore", "home-focus-restore"}, std::pair{"View setup", "home-focus-link"}})
        if (auto* control = buttonTitled(window, QString::fromUtf8(title))) {
            focusWithKeyboard(*control);
            written &= save(window, QString::fromUtf8(scene));
        }
    dropKeyboardFocus(window);

    moveToDesktop(model, demo, "Inbox", 0, 1);
    (void)saveDemoSetup(model, "Mail and notes");
    moveToDesktop(model, demo, "Terminal", 0, 1);
    (void)saveDemoSetup(model, "Deep work with a terminal and every reference open");
    moveToDesktop(model, demo, "Inbox", 0, 3);
    (void)saveDemoSetup(model, "Evening");
    written &= shoot("4-setups");
    // The current setup's window on another Desktop: the second changed reading confirms it.
    moveToDesktop(model, demo, "Inbox", 0, 1);
    model.library().refreshSetupChanges();
    written &= shoot("changed");
    moveToDesktop(model, demo, "Inbox", 0, 3);
    model.library().refreshSetupChanges();

    auto& home = *static_cast<WynfoldHomeView*>(window.mainView().pageWidget(Page::home));
    // The setups to switch to, below the screens.
    home.scrollArea().ensureWidgetVisible(&home.switcher(), 0, 0);
    runFor(200);
    written &= save(window, "home-switch-setup");
    home.scrollArea().ensureWidgetVisible(&home.activeSetup(), 0, 0);
    runFor(200);
    // A Desktop's apps, in the popover its tile opens.
    for (auto* card : home.screens().cards()) {
        const auto tile = std::ranges::find_if(
            card->tiles(), [](const HomeDesktopTile* tile) { return tile->isEnabled(); });
        if (tile == card->tiles().end())
            continue;
        (*tile)->click();
        runFor(300);
        if (auto* popover = (*tile)->popover()) {
            written &=
                savePicture([&] { return withPopup(window, *popover); }, "home-desktop-popover");
            popover->close();
        }
        break;
    }

    // "Writing" again, with one window slow to move, so that the restore can be seen running.
    moveToDesktop(model, demo, "Terminal", 0, 2);
    moveToDesktop(model, demo, "notes.md", 0, 3);
    setMoveDelay(model, demo, "notes.md", std::chrono::seconds(3));
    // A copy: the restore replaces the list it came from.
    for (const auto& setup : SetupList(model.library().setups()))
        if (setup.name == "Writing")
            model.restorer().restoreStoredSetup(setup.id);
    window.flush();
    runFor(1200);
    written &= save(window, "home-restoring");
    waitUntilIdle(model);
    setMoveDelay(model, demo, "notes.md", platform::Duration{0});
    written &= shoot("restored");

    // The built-in screen unplugged: the monitor's card alone has room for three columns of
    // tiles, and its two Desktops share that width. Its windows go back where they were after.
    auto& desktop = demo.world().desktop;
    std::vector<std::pair<std::uint32_t, platform::simulated::SimulatedWindow>> places;
    for (const auto& window : model.picture().windows())
        if (const auto* live = desktop.window(window.id))
            places.emplace_back(window.id, *live);
    const auto builtIn = desktop.displays().front().screenNumber;
    desktop.disconnectDisplay(builtIn);
    runFor(300);
    model.refresh(OnboardingPreview::keep);
    window.flush();
    runFor(450);
    home.scrollArea().ensureWidgetVisible(&home.screens(), 0, 0);
    runFor(200);
    written &= save(window, "home-one-screen");
    desktop.connectDisplay(builtIn);
    for (const auto& [id, place] : places)
        if (auto* live = desktop.window(id)) {
            live->spaces = place.spaces;
            live->frame = place.frame;
        }
    runFor(300);
    model.refresh(OnboardingPreview::keep);
    return written;
}

} // namespace wynfold::ui
