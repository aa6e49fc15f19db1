/*
 * Draws the software-updates panel in eight states and passes each drawing to `save`. A table
 * pairs a scene name with a script that drives a ScriptedUpdater into that state; `draw` builds a
 * fresh AppUpdates and panel around it, runs the script, starts the updates, lets the layout
 * settle and grabs the picture. No scene shares its updater or panel with another; what they have
 * in common is the fixed clock and the build.
 */
#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "Wynfold/Updates/ScriptedUpdater.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/Updates/AppUpdateView.h"

#include <QApplication>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace wynfold::ui {
namespace {

// Release notes of the "available" scene, in HTML; the other updates offered below come without
// any.
const char* const notes = "<h2>Wynfold 1.5</h2><ul><li>Restores reopen closed apps faster.</li>"
                          "<li>The Windows page finds windows by their document.</li>"
                          "<li>Fixes a screen mix-up after docking.</li></ul>";

// One panel on its own scripted updater, put into a state by `script`.
struct Scene {
    // Not owned here. The factory sets it through its address while `updates` is being made, and
    // the scripts use it right after, before the updates are started.
    ScriptedUpdater* updater = nullptr;
    std::unique_ptr<AppUpdates> updates;
    // What the panel is told when it asks whether work is under way.
    bool busy = false;
};

} // namespace

bool saveUpdateScenes(const SaveDrawnPicture& save) {
    // A fixed time keeps the pictures the same from run to run. The "checked" scene puts its last
    // check 7660 seconds earlier, which is 2 hours, 7 minutes and 40 seconds.
    platform::VirtualClock clock(Date::fromUnixSeconds(1796247660));
    const BuildInfo build{.shortVersion = "1.4", .buildNumber = "212"};
    // The replies and actions do nothing, as no button is pressed in these scenes.
    const UpdateReply ignore = [](UpdateChoice) {};
    const UpdateAction nothing = [] {};
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> scripts{
        {"checked",
         [](Scene& scene) { scene.updater->setLastCheck(Date::fromUnixSeconds(1796240000)); }},
        {"checking", [&](Scene& scene) { scene.updater->driver.checkStarted(nothing); }},
        {"available",
         [&](Scene& scene) {
             scene.updater->driver.updateFound({.displayVersion = "1.5", .description = notes}, {},
                                               ignore);
         }},
        {"downloading",
         [&](Scene& scene) {
             scene.updates->found({.displayVersion = "1.5"}, {}, ignore);
             scene.updater->driver.downloadStarted(nothing);
             scene.updater->driver.expectedLengthKnown(1000);
             // 420 of the expected 1000 puts the download at 42 percent.
             scene.updater->driver.dataReceived(420);
         }},
        {"ready-busy",
         [&](Scene& scene) {
             // Busy together with an update that is already installing: the panel has to show one
             // that is ready while other work goes on.
             scene.busy = true;
             scene.updater->driver.updateFound({.displayVersion = "1.5"}, {.installing = true},
                                               ignore);
         }},
        {"information-only",
         [&](Scene& scene) {
             scene.updater->driver.updateFound({.displayVersion = "2.0",
                                                .informationOnly = true,
                                                .informationURL = "https://example.org/download"},
                                               {}, ignore);
         }},
        {"failed",
         [&](Scene& scene) {
             scene.updater->driver.updateFailed(
                 {.description = "The update’s signature does not match this build’s key.",
                  .recoverySuggestion = "Nothing was installed."},
                 nothing);
         }},
        {"not-configured", [](Scene& scene) { scene.updater->configured = false; }},
    };

    bool written = true;
    // Each appearance draws its panel afresh: a panel follows the palette it was made with.
    const auto draw = [&](const std::function<void(Scene&)>& script, std::string_view name) {
        Scene scene;
        scene.updates =
            std::make_unique<AppUpdates>(clock, ScriptedUpdater::factory(&scene.updater));
        if (name == "not-configured")
            scene.updater->startError =
                UpdateError{.description = "Updates are not configured in this build."};
        // Runs before the start, so that the start already meets what the script and the lines
        // above have set, such as the missing configuration.
        script(scene);
        scene.updates->start();
        // Declared after `scene` and so destroyed before it: the panel inside refers to the
        // scene's updates and its busy flag.
        QWidget frame;
        frame.setAutoFillBackground(true);
        frame.setPalette(QApplication::palette());
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(20, 20, 20, 20);
        auto* card = settingsCard(&frame);
        auto* view = new AppUpdateView(
            *scene.updates, [&scene] { return scene.busy; }, build, card);
        card->content()->addWidget(view);
        layout->addWidget(card);
        view->releaseNotes().setExpanded(true);
        // The width is settled before the height is asked for, as the height of wrapping text
        // depends on it.
        frame.setFixedWidth(640);
        frame.show();
        view->sync();
        // Handling one layout event can post further ones, so several rounds are run before the
        // panel is measured.
        for (int round = 0; round < 10; ++round)
            QApplication::processEvents();
        // As tall as the panel at its width: `adjustSize` measures wrapping text at a narrower
        // width than the frame's and leaves room below for the lines it guessed.
        frame.resize(frame.width(), frame.heightForWidth(frame.width()));
        return frame.grab();
    };
    // `save` gets a function rather than a finished picture, so that it can have the panel drawn
    // again under another palette. The first scene is saved as "updates-checked", and a failed one
    // does not stop the rest.
    for (const auto& [name, script] : scripts)
        written &= save([&] { return draw(script, name); }, QStringLiteral("updates-") + name);
    return written;
}

} // namespace wynfold::ui
