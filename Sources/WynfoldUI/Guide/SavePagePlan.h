// The save page's decisions: the requirement lines, the preview hint, the line naming the
// windows the capture left out, the line on browser profiles that cannot be read, and the rows
// that adopt a setup the user already has.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct SavePageState {
    bool hasAccessibility = false;
    bool desktopBackendAvailable = false;
    std::size_t displayCount = 0;
    std::int64_t desktopCount = 0;
    bool hasPreview = false; // the capture holds at least one window
    bool canSave = false;
    std::optional<std::vector<std::string>> omittedApps; // absent without a capture
    // Browsers whose windows are saved without their profiles until they restart.
    std::vector<std::string> unreadableProfileApps;
    // Browsers with windows whose profiles could not be told, saved without them.
    std::vector<std::string> unidentifiedProfileApps;
};

struct SavePagePlan {
    bool showsMissingAccess = false;
    std::optional<std::string> desktopLine; // why no Desktop can be saved
    bool showsPreview = false;
    std::optional<std::string> previewHint; // no window to preview while saving is possible
    std::optional<std::string> leftOutLine;
    std::optional<std::string> profileLine; // why browser windows are saved without profiles
};

SavePagePlan savePagePlan(const SavePageState& state);

// "3 other windows need attention: Mail, Safari. …": every entry counts, repeats included; the
// names are listed once each, in code-point order. Absent for no entry.
std::optional<std::string> leftOutWindowsLine(const std::vector<std::string>& omittedApps);

struct ExistingSetupRow {
    std::string title; // "Use Desk"
    std::string count; // "3 windows", for every count
    bool enabled = false;
};

ExistingSetupRow existingSetupRow(const std::string& name, std::size_t windowCount,
                                  bool hasAccessibility);

} // namespace wynfold::ui
