/*
 * Turns the desktop record into JSON and back, and brings a stored record into line with the
 * workspaces there are now. decode gives a record only when every check passes, so its callers see
 * ids that are unique and below nextID, and a removal that fits the workspace list. reconciled
 * starts from such a record, settles the pending removal first, then trims or extends the list to
 * the count it is given. encoded writes the keys decode reads, and visibleWorkspaces shows the
 * list as it will be after the removal.
 */
#include "Platform/X11/X11DesktopRecord.h"

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Storage/StrictJSON.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace wynfold::platform::x11 {
namespace {

// decode and encoded share these keys. Renaming a required one makes decode refuse records stored
// under the old name; renaming the removal key makes it pass over a pending removal.
constexpr const char* sessionKey = "session";
constexpr const char* nextIDKey = "nextID";
constexpr const char* workspacesKey = "workspaces";
constexpr const char* idKey = "id";
constexpr const char* uuidKey = "uuid";
constexpr const char* removalKey = "removal";
constexpr const char* indexKey = "index";
constexpr const char* fromCountKey = "fromCount";
constexpr const char* requestedAtKey = "requestedAt";
constexpr const char* movedWindowsKey = "movedWindows";
constexpr const char* shownWorkspaceKey = "shownWorkspace";

// A whole number that fits 32 bits; any other value (a larger id from another program's
// record, a negative or fractional number) is refused rather than cut to fit.
std::optional<std::uint32_t> uint32Value(const nlohmann::json& value) {
    // The type is checked before the range: 4294967295 passes, 4294967296 is too large, and 3.0 is
    // refused because JSON reads it as a floating-point number.
    if (!value.is_number_unsigned() ||
        value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

// A missing key and an unusable value both come back absent, so callers need one check for either.
std::optional<std::uint32_t> uint32Member(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    return member == object.end() ? std::nullopt : uint32Value(*member);
}

std::optional<X11WorkspaceIdentity> decodeWorkspace(const nlohmann::json& value) {
    // contains comes before the subscript because a const JSON object must not be subscripted with
    // a key it lacks.
    if (!value.is_object() || !value.contains(uuidKey) || !value[uuidKey].is_string())
        return std::nullopt;
    const auto id = uint32Member(value, idKey);
    const auto uuid = UUID::parse(value[uuidKey].get<std::string>());
    if (!id || !uuid)
        return std::nullopt;
    // The UUID is stored as uuidString writes it, not as it was read, so decode's search for
    // duplicates compares one spelling.
    return X11WorkspaceIdentity{*id, uuid->uuidString()};
}

// Checks only the shape of the removal; whether its numbers suit the workspace list is left to
// fitsWorkspaces.
std::optional<X11PendingRemoval> decodeRemoval(const nlohmann::json& value) {
    if (!value.is_object() || !value.contains(requestedAtKey) ||
        !value[requestedAtKey].is_number() || !value.contains(movedWindowsKey) ||
        !value[movedWindowsKey].is_array())
        return std::nullopt;
    const auto index = uint32Member(value, indexKey);
    const auto fromCount = uint32Member(value, fromCountKey);
    const auto shownWorkspace = uint32Member(value, shownWorkspaceKey);
    if (!index || !fromCount || !shownWorkspace)
        return std::nullopt;
    X11PendingRemoval removal{
        *index, *fromCount, value[requestedAtKey].get<double>(), {}, *shownWorkspace};
    for (const auto& pair : value[movedWindowsKey]) {
        if (!pair.is_array() || pair.size() != 2)
            return std::nullopt;
        const auto window = uint32Value(pair[0]);
        const auto workspace = uint32Value(pair[1]);
        if (!window || !workspace)
            return std::nullopt;
        // emplace keeps the first entry when a window is listed twice.
        removal.movedWindows.emplace(*window, *workspace);
    }
    return removal;
}

// A removal as the backend records it: asked of all the record's workspaces, at least two,
// and the workspaces it names are among those left after it.
bool fitsWorkspaces(const X11PendingRemoval& removal, std::size_t workspaceCount) {
    // With three workspaces fromCount must be 3 and index 0 to 2, while shownWorkspace and every
    // moved window's target must be 0 or 1, as they are counted after the removal. The test for at
    // least two also keeps remaining from being zero.
    if (removal.fromCount != workspaceCount || removal.fromCount < 2 ||
        removal.index >= removal.fromCount)
        return false;
    const auto remaining = removal.fromCount - 1;
    if (removal.shownWorkspace >= remaining)
        return false;
    return std::ranges::all_of(removal.movedWindows,
                               [&](const auto& moved) { return moved.second < remaining; });
}

} // namespace

std::optional<X11DesktopRecord> X11DesktopRecord::decode(std::string_view text) {
    // Any program on the display can write the root property: it is read as strictly as a
    // stored file.
    const auto parsed = parseStrictJSON(text);
    if (!parsed)
        return std::nullopt;
    const auto& value = *parsed;
    if (!value.is_object() || !value.contains(sessionKey) || !value.contains(workspacesKey) ||
        !value[sessionKey].is_string() || !value[workspacesKey].is_array())
        return std::nullopt;
    const auto nextID = uint32Member(value, nextIDKey);
    if (!nextID)
        return std::nullopt;
    X11DesktopRecord record{value[sessionKey].get<std::string>(), *nextID};
    // Two workspaces under one id or UUID would be one Desktop to every reader.
    std::set<std::uint32_t> ids;
    std::set<std::string> uuids;
    for (const auto& entry : value[workspacesKey]) {
        auto workspace = decodeWorkspace(entry);
        // An id must be below nextID, or reconciled could later hand the same id out again.
        if (!workspace || workspace->id >= record.nextID || !ids.insert(workspace->id).second ||
            !uuids.insert(workspace->uuid).second)
            return std::nullopt;
        record.workspaces.push_back(std::move(*workspace));
    }
    if (value.contains(removalKey)) {
        // The removal may be missing, but one that is present and malformed refuses the whole
        // record. The check needs the full workspace list, so it follows the loop.
        record.removal = decodeRemoval(value[removalKey]);
        if (!record.removal || !fitsWorkspaces(*record.removal, record.workspaces.size()))
            return std::nullopt;
    }
    return record;
}

std::string X11DesktopRecord::encoded() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& workspace : workspaces)
        list.push_back({{idKey, workspace.id}, {uuidKey, workspace.uuid}});
    nlohmann::json value = {{sessionKey, session}, {nextIDKey, nextID}, {workspacesKey, list}};
    if (removal) {
        // Window ids are numbers and JSON object keys are strings, so the map is written as pairs:
        // window 77 going to workspace 1 becomes [77,1], the form decodeRemoval expects.
        nlohmann::json moved = nlohmann::json::array();
        for (const auto& [window, workspace] : removal->movedWindows)
            moved.push_back({window, workspace});
        value[removalKey] = {{indexKey, removal->index},
                             {fromCountKey, removal->fromCount},
                             {requestedAtKey, removal->requestedAt},
                             {movedWindowsKey, moved},
                             {shownWorkspaceKey, removal->shownWorkspace}};
    }
    return value.dump();
}

X11DesktopRecord X11DesktopRecord::reconciled(const std::optional<X11DesktopRecord>& stored,
                                              const std::string& session, std::uint32_t count,
                                              double now,
                                              const std::function<std::string()>& newUUID) {
    // A new session numbers on from the last one, so that no Desktop id means two Desktops.
    X11DesktopRecord record = stored && stored->session == session
                                  ? *stored
                                  : X11DesktopRecord{session, stored ? stored->nextID : 1};
    if (record.removal) {
        const auto pending = *record.removal;
        // One workspace fewer than when the removal was asked for means that it has happened.
        const bool carriedOut = count + 1 == pending.fromCount;
        const bool stillWaiting =
            count == pending.fromCount && now - pending.requestedAt < removalPatience;
        // Must run before the list is cut to count. With ids 1, 2, 3, a removal of index 1 and a
        // count of 2, this leaves 1 and 3; cutting from the end alone would leave 1 and 2 and give
        // the last workspace the wrong id.
        if (carriedOut && pending.index < record.workspaces.size())
            record.workspaces.erase(record.workspaces.begin() + pending.index);
        // The removal stays only while the count is unchanged and less than removalPatience has
        // passed. After that, or when the count has become anything else, it is forgotten; if it
        // was not carried out, its workspace stays in the list.
        if (!stillWaiting)
            record.removal.reset();
    }
    if (record.workspaces.size() > count)
        record.workspaces.resize(count);
    // Ids are never reused: when the new workspaces' ids would run past the largest one, the
    // record starts afresh, as a missing one does.
    if (count - record.workspaces.size() >
        std::numeric_limits<std::uint32_t>::max() - record.nextID)
        record = X11DesktopRecord{session};
    // nextID moves past each id as it is given, which keeps the rule decode checks. newUUID is
    // called once per added workspace and must return a different, parsable UUID each time, or
    // decode will refuse the record once it is stored.
    while (record.workspaces.size() < count)
        record.workspaces.push_back({record.nextID++, newUUID()});
    return record;
}

std::vector<X11WorkspaceIdentity> X11DesktopRecord::visibleWorkspaces() const {
    auto visible = workspaces;
    // Only the returned copy loses the workspace; the record keeps it until reconciled sees the
    // new count.
    if (removal && removal->index < visible.size())
        visible.erase(visible.begin() + removal->index);
    return visible;
}

} // namespace wynfold::platform::x11
