/*
 * Turns the collected facts into the plain text a feedback mail can carry. The constructor gathers
 * lines in a vector, has the restore result appended if there is one, and then joins them all into
 * the text. Facts about the app and system are written even when a count is zero, while restore
 * counts other than the total appear only when positive.
 */
#include "WynfoldCore/Feedback/FeedbackDiagnostics.h"

#include "WynfoldCore/Results/RestoreResultCategory.h"

#include <string_view>
#include <vector>

namespace wynfold {
namespace {

std::string line(std::string_view label, std::int64_t count) {
    return std::string(label) + std::to_string(count);
}

void addRestoreLines(const RestoreResult& result, std::vector<std::string>& lines) {
    // The empty entry becomes a blank line once joined, setting the restore block apart from the
    // facts above.
    lines.emplace_back();
    lines.emplace_back("Restore result");
    lines.push_back(line("Saved windows: ", result.total));
    // Lines follow the order of the category array, and a category with no windows gets none.
    for (const auto category : allRestoreResultCategories)
        if (const auto count = result.count(category); count > 0)
            lines.push_back(std::string(label(category)) + ": " + std::to_string(count));
    if (result.cancelled)
        lines.emplace_back("Restore stopped: Yes");
    if (result.preparationError)
        lines.emplace_back("Preparation failed: Yes");
    if (result.desktopCleanup.error)
        lines.emplace_back("Desktop cleanup failed: Yes");
    const std::pair<std::string_view, std::int64_t> desktopCounts[] = {
        {"Desktops created: ", result.createdDesktops},
        {"Desktops removed: ", result.desktopCleanup.removed},
        {"Occupied Desktops kept: ", result.desktopCleanup.occupied},
        {"Unverified Desktops kept: ", result.desktopCleanup.unverified}};
    // Here the bound label hides the function of the same name used above.
    for (const auto& [label, count] : desktopCounts)
        if (count >= 1)
            lines.push_back(line(label, count));
}

} // namespace

FeedbackDiagnostics::FeedbackDiagnostics(const FeedbackFacts& facts) {
    std::vector<std::string> lines{
        "Wynfold: " + facts.version + " (" + facts.build + ")",
        "System: " + facts.operatingSystem,
        std::string("Window access: ") + (facts.accessibility ? "Allowed" : "Not allowed"),
        std::string("Desktop movement: ") + (facts.desktopMovement ? "Available" : "Unavailable"),
        line("Connected screens: ", facts.screens),
        line("Desktops: ", facts.desktops)};
    if (facts.result)
        addRestoreLines(*facts.result, lines);
    // The line feed goes before each line but the first, so none ends the text.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += '\n';
        text += lines[index];
    }
}

} // namespace wynfold
