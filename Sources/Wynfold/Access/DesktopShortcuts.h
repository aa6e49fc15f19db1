// The desktop's own helpers that the window-access card and the guide hand the user to: the
// clipboard, the file manager, the workspace overview and the workspace settings. The views
// install the real ones; a model without them offers none of these buttons.
#pragma once

#include <filesystem>
#include <string>

namespace wynfold {

class DesktopShortcuts {
public:
    virtual ~DesktopShortcuts() = default;

    // Puts the text on the clipboard; false when there is no clipboard.
    virtual bool copyText(const std::string& text) = 0;
    // Shows the file selected in the file manager, else opens its folder; false when neither
    // could be asked for.
    virtual bool revealFile(const std::filesystem::path& file) = 0;
    // Whether this desktop has a workspace overview, and a settings tool for its workspaces,
    // that can be opened from here.
    virtual bool canOpenWorkspaceOverview() const = 0;
    virtual bool canOpenWorkspaceSettings() const = 0;
    // Opens them; false when there is none or it could not be started.
    virtual bool openWorkspaceOverview() = 0;
    virtual bool openWorkspaceSettings() = 0;
};

// What a model has before the views install the desktop's helpers: nothing can be opened.
class NoDesktopShortcuts final : public DesktopShortcuts {
public:
    bool copyText(const std::string&) override { return false; }
    bool revealFile(const std::filesystem::path&) override { return false; }
    bool canOpenWorkspaceOverview() const override { return false; }
    bool canOpenWorkspaceSettings() const override { return false; }
    bool openWorkspaceOverview() override { return false; }
    bool openWorkspaceSettings() override { return false; }
};

} // namespace wynfold
