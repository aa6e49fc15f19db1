// The desktop's own helpers on Linux: the clipboard, the file manager over D-Bus, the
// workspace overview of GNOME Shell or KWin, and the workspace settings tool of the desktop in
// use. Tools are found once, on PATH, and started with fixed arguments, never through a shell.
#pragma once

#include "Wynfold/Access/DesktopShortcuts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wynfold::ui {

// A program and the fixed arguments it is started with.
struct DesktopTool {
    QString program; // full path, as found on PATH
    QStringList arguments;
};

class LinuxDesktopShortcuts final : public DesktopShortcuts {
public:
    LinuxDesktopShortcuts();

    bool copyText(const std::string& text) override;
    bool revealFile(const std::filesystem::path& file) override;
    bool canOpenWorkspaceOverview() const override;
    bool canOpenWorkspaceSettings() const override { return settingsTool_.has_value(); }
    bool openWorkspaceOverview() override;
    bool openWorkspaceSettings() override;

private:
    std::optional<DesktopTool> settingsTool_;
};

// The workspace settings tool for the desktop named in XDG_CURRENT_DESKTOP (its own first, then
// any that is installed); `find` answers a program's full path, empty when it is not on PATH.
std::optional<DesktopTool> workspaceSettingsTool(const QString& currentDesktop,
                                                 const std::function<QString(QString)>& find);

} // namespace wynfold::ui
