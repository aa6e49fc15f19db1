// The engine's reading of screens and their Desktops, and whether a Desktop still holds windows.
#include "Platform/Workspace/WindowManagerApp.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Engine/WindowServerValues.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <algorithm>

namespace wynfold {
namespace {

using nlohmann::json;

std::optional<std::uint64_t> memberSpaceID(const json& object, const char* key) {
    // The key must be tested first, because operator[] on a const json object has undefined
    // behaviour for a missing key.
    if (!object.is_object() || !object.contains(key))
        return std::nullopt;
    return windowServerNumber(object[key]);
}

std::vector<Desktop> userDesktops(const json& entry, const std::string& displayID) {
    std::vector<Desktop> desktops;
    // If this cannot be read, no Desktop is marked as current, and withWindowAccessibility then
    // makes no visit to this screen.
    const auto current = entry.contains("Current Space")
                             ? memberSpaceID(entry["Current Space"], "ManagedSpaceID")
                             : std::nullopt;
    if (!entry.contains("Spaces") || !entry["Spaces"].is_array())
        return desktops;
    // Counts user Desktops from 1. Spaces of type 0, of another type, of type 0 without an id, and
    // of type 0 again give Desktops at positions 1 and 3.
    std::int64_t position = 0;
    for (const auto& space : entry["Spaces"]) {
        // The tests run from left to right, so get only meets an integer; a space with a missing
        // or odd type is left out instead of causing an exception.
        const bool isUserDesktop = space.is_object() && space.contains("type") &&
                                   space["type"].is_number_integer() &&
                                   space["type"].get<std::int64_t>() == 0;
        if (!isUserDesktop)
            continue;
        // A Desktop without an id still takes up its position.
        ++position;
        const auto id = memberSpaceID(space, "ManagedSpaceID");
        if (!id)
            continue;
        std::optional<std::string> uuid;
        if (space.contains("uuid") && space["uuid"].is_string())
            uuid = space["uuid"].get<std::string>();
        desktops.push_back(Desktop{*id, displayID, position, current == id, uuid});
    }
    return desktops;
}

} // namespace

// Finds the layout entry of one display and returns a copy, so the result does not depend on how
// long the layout lives.
std::optional<json> WindowEngine::layoutEntry(const json& layout, const std::string& displayID) {
    if (!layout.is_array())
        return std::nullopt;
    for (const auto& entry : layout)
        if (entry.is_object() && entry.contains("Display Identifier") &&
            entry["Display Identifier"] == displayID)
            return entry;
    // When screens share their spaces, the first entry stands for a display that is not listed by
    // name. With separate spaces such a display gets nothing, so it is not given another screen's
    // Desktops.
    if (!layout.empty() && !backend_.screens().screensHaveSeparateSpaces())
        return layout.front();
    return std::nullopt;
}

std::vector<Display> WindowEngine::displays() {
    // One layout is read for all screens. If it is unavailable, an empty array takes its place and
    // the screens are still returned, only without Desktops.
    const json layout = WynfoldCopyDisplays().value_or(json::array());
    const auto session = desktopSessionID();
    auto& screens = backend_.screens();
    std::vector<Display> result;
    for (const auto& screen : screens.connectedScreens()) {
        // A screen without a number or a UUID is left out, as its layout entry could not be looked
        // up.
        if (!screen.screenNumber)
            continue;
        const auto id = screens.displayUUID(*screen.screenNumber);
        if (!id)
            continue;
        // With shared spaces several screens can receive the same Desktops, each marked with its
        // own display id. A search by Desktop id then meets the leftmost screen first.
        const auto entry = layoutEntry(layout, *id);
        result.push_back(Display{
            .id = *id,
            .name = screen.name,
            .frame = screens.displayBounds(*screen.screenNumber).value_or(screen.frame),
            .usableFrame = screen.usableFrame,
            .isBuiltIn = screens.displayIsBuiltIn(*screen.screenNumber),
            .desktops = entry ? userDesktops(*entry, *id) : std::vector<Desktop>{},
            .sessionID = session,
        });
    }
    // Screens with one left edge (one above the other) keep the platform's order.
    std::stable_sort(result.begin(), result.end(), [](const Display& a, const Display& b) {
        return a.frame.minX() < b.frame.minX();
    });
    return result;
}

// Unlike userDesktops, this keeps spaces of every type and skips only those without a readable id.
std::vector<std::uint64_t> WindowEngine::allSpaceIDs(const std::string& displayID) {
    const auto entry = layoutEntry(WynfoldCopyDisplays().value_or(json::array()), displayID);
    std::vector<std::uint64_t> ids;
    if (!entry || !entry->contains("Spaces") || !(*entry)["Spaces"].is_array())
        return ids;
    for (const auto& space : (*entry)["Spaces"])
        if (auto id = memberSpaceID(space, "ManagedSpaceID"))
            ids.push_back(*id);
    return ids;
}

// Gathers the windows on one Desktop and leaves the verdict to evaluateDesktopOccupancy. A source
// that cannot be read gives unavailable, so missing information is not mistaken for an empty
// Desktop.
DesktopOccupancy WindowEngine::desktopOccupancy(std::uint64_t space,
                                                const std::set<std::uint64_t>& retaining) {
    if (!backend_.accessibility().isProcessTrusted())
        return DesktopOccupancy::unavailable;
    const auto screens = displays();
    // Only user Desktops of connected screens qualify; the id of a space of another type ends as
    // unavailable.
    const bool isDesktop = std::any_of(screens.begin(), screens.end(), [&](const Display& display) {
        return std::any_of(display.desktops.begin(), display.desktops.end(),
                           [&](const Desktop& desktop) { return desktop.id == space; });
    });
    if (!isDesktop)
        return DesktopOccupancy::unavailable;
    const auto onSpace = WynfoldCopyWindowsOnSpace(space);
    if (!onSpace)
        return DesktopOccupancy::unavailable;
    const auto list = backend_.windowList().copyWindowList(platform::WindowListQuery::all, 0);
    if (!list)
        return DesktopOccupancy::unavailable;
    std::map<std::uint32_t, platform::WindowListEntry> entries;
    for (const auto& entry : *list)
        if (entry.number)
            entries.emplace(*entry.number, entry); // the first entry of a number counts

    const auto presentation = presentationWindowIDs_();
    auto& workspace = backend_.workspace();
    const auto ownPID = workspace.currentProcessID();
    std::vector<std::uint32_t> windowIDs;
    std::vector<DesktopWindowPresence> records;
    for (const auto number : windowServerNumbers(onSpace)) {
        const auto window = static_cast<std::uint32_t>(number);
        // Noted before the lookups below, so a window without a usable list entry still reaches
        // the evaluation, as an id without a record.
        windowIDs.push_back(window);
        const auto found = entries.find(window);
        if (found == entries.end() || !found->second.layer || !found->second.ownerPID)
            continue;
        const auto layer = *found->second.layer;
        const auto owner = *found->second.ownerPID;
        const auto app = workspace.runningApplication(owner);
        static const std::set<std::string> systemApps{
            platform::dockBundleID, "com.apple.wallpaper.agent", "com.apple.WindowManager"};
        // The path is tested along with the bundle id, so an app elsewhere that carries one of
        // these ids still counts as an ordinary app.
        const bool systemApp = app && app->bundlePath && app->bundlePath->starts_with("/System/") &&
                               app->bundleID && systemApps.contains(*app->bundleID);
        const auto spaces = WynfoldCopyWindowSpaces(window);
        // Stays without a value when the spaces cannot be read, which the evaluation can tell
        // apart from a window that is on no space.
        std::optional<std::set<std::uint64_t>> spaceSet;
        if (spaces) {
            const auto listed = windowServerNumbers(spaces);
            spaceSet = std::set<std::uint64_t>(listed.begin(), listed.end());
        }
        // A negative layer alone makes a system surface. A presentation surface must meet three
        // conditions, so this app's own window on layer 0 does not count as one even if its id is
        // in the presentation set.
        records.push_back(DesktopWindowPresence{
            .id = window,
            .spaces = spaceSet,
            .isSystemSurface = layer < 0 || WynfoldIsWindowServer(owner) || systemApp,
            .isPresentationSurface = owner == ownPID && layer >= 1 && presentation.contains(window),
        });
    }
    // The retaining set is not applied to the records above; it is handed on as it came.
    return evaluateDesktopOccupancy(windowIDs, records, retaining);
}

} // namespace wynfold
