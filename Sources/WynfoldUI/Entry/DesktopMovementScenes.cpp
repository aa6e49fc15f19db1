/*
 * Pictures Home, Setups and then the move panel, all through one lambda that selects a section,
 * waits for its page and saves the window. The model is refreshed first. A picture that cannot be
 * written does not stop the later ones, but a missing window or Desktop does.
 */
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Setups/SetupsView.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <algorithm>

namespace wynfold::ui {

bool saveWithoutDesktopMovementScenes(WynfoldModel& model, MainWindow& window,
                                      const SaveWidgetPicture& save) {
    const auto shoot = [&](AppSection section, const char* page) {
        model.navigation().setSelectedSection(section);
        window.flush();
        if (section == AppSection::setups)
            static_cast<SetupsView*>(window.mainView().pageWidget(Page::setups))->sync(model);
        runFor(450); // past the page's fade-in
        return save(window, QStringLiteral("%1-no-desktop-movement").arg(page));
    };
    model.refresh(OnboardingPreview::keep);
    bool written = shoot(AppSection::home, "home");
    written &= shoot(AppSection::setups, "setups");

    // The move panel with a window chosen, where its sentence says why nothing can move.
    const auto& windows = model.picture().windows();
    const auto notes = std::ranges::find(windows, "notes.md", &AppWindow::title);
    const auto& screens = model.picture().displays();
    // The move panel needs notes.md and a second screen with at least one Desktop. Without them
    // the answer is false, even if both earlier pictures were written, and Setups stays selected.
    if (notes == windows.end() || screens.size() < 2 || screens[1].desktops.empty())
        return false;
    model.moveTest().select(*notes, screens);
    model.moveTest().setDestinationID(screens[1].desktops.front().id);
    written &= shoot(AppSection::windows, "windows");
    model.navigation().setSelectedSection(AppSection::home);
    window.flush();
    return written;
}

} // namespace wynfold::ui
