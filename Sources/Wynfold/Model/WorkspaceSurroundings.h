// What else the app has open or under way when a feature is asked to act, and what the last
// reading of the desktop allows. The features ask it one named question each, so that the rule
// of what stands in the way of a save, an update, a restore or the change checks is written
// once, here, and two features cannot drift apart on it.
#pragma once

namespace wynfold {

struct WorkspaceSurroundings {
    bool isBusy = false;
    bool setupEditorOpen = false;
    bool reviewOpen = false;
    bool windowAccessHelpShown = false;
    bool guidePresented = false;
    // As of the last reading of the desktop.
    bool hasWindowAccess = true;
    bool desktopMovementAvailable = true;

    // A sheet over the window: the setup editor, a restore's review or the window-access help.
    bool sheetOpen() const { return setupEditorOpen || reviewOpen || windowAccessHelpShown; }
    // Work under way, a sheet or the guide: nothing new starts from a menu, and the current
    // layout is not judged, since it may be halfway through a change.
    bool anythingInTheWay() const { return isBusy || sheetOpen() || guidePresented; }
    // The last reading could see the windows and move them between Desktops.
    bool canReadLayout() const { return hasWindowAccess && desktopMovementAvailable; }
    // Whether Home may say the layout has changed: not while work or the guide changes it, and
    // not from a reading that could not see it. An open sheet leaves the verdict standing.
    bool hidesLayoutChanges() const { return isBusy || guidePresented || !canReadLayout(); }
    // An update confirmed in the editor: the editor itself is open by then.
    bool blocksUpdateConfirmation() const {
        return isBusy || reviewOpen || windowAccessHelpShown || guidePresented;
    }
    // The undo of an update, offered in the notice that announced it.
    bool blocksUpdateUndo() const { return isBusy || setupEditorOpen || reviewOpen; }
    // Any restore; the guide's own test restore is let through by the restorer.
    bool blocksRestore() const { return isBusy || setupEditorOpen; }
    // Home's Restore button.
    bool blocksRestoreFromHome() const {
        return blocksRestore() || reviewOpen || guidePresented || !canReadLayout();
    }
};

} // namespace wynfold
