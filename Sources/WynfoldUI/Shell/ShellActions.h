// What the app's commands and the tray menu's setup rows do: each sets one or two model
// properties or calls one model operation, sometimes followed by showing the main window.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldUI/Shell/CommandPlan.h"

#include <functional>
#include <optional>

namespace wynfold::ui {

class ShellActions {
public:
    enum class Activation {
        bringToFront, // show the window and make it the active one
        showOnly,     // show the window without taking the focus from the user's app
    };

    struct Hooks {
        std::function<void(Activation)> showMainWindow;
        std::function<void()> closeMainWindow;
        std::function<void()> quit;
        std::function<void()> showAbout;
    };

    ShellActions(WynfoldModel& model, Hooks hooks);

    void run(Command command);

    void openWynfold();
    // The Setups page, where a running restore shows its progress.
    void showSetups();
    // "Stop restore" and "Cancel move": stop the running task and close a pending review.
    void stopOperation();
    void allowWindowAccess();
    void restoreSetup(const UUID& setupID);
    void updateSetup(const UUID& setupID);
    void updateCurrentSetup();
    void undoSetupUpdate();
    void settings();
    void checkForUpdates();
    void sendFeedback();
    void newSetup();
    void setupGuide();
    void skipSetupGuide();
    void windowAccessHelp();
    void refreshWindows();
    void undoLastMove();
    void about();
    void quit();

private:
    WynfoldModel& model_;
    Hooks hooks_;
};

} // namespace wynfold::ui
