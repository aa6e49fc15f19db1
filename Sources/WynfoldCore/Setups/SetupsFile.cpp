#include "WynfoldCore/Setups/SetupsFile.h"

#include "WynfoldCore/Storage/JSONText.h"
#include "WynfoldCore/Storage/JSONValues.h"

namespace wynfold {
namespace {

using namespace json_values;
using nlohmann::json;

// The stored keys, one constant per field, beside the mapping that uses them.
namespace key {
constexpr const char* id = "id";
constexpr const char* name = "name";
constexpr const char* savedAt = "savedAt";
constexpr const char* assignments = "assignments";
constexpr const char* screens = "screens";
constexpr const char* restoreLayouts = "restoreLayouts";
constexpr const char* appOpeningPolicy = "appOpeningPolicy";
constexpr const char* pid = "pid";
constexpr const char* bundleID = "bundleID";
constexpr const char* appName = "appName";
constexpr const char* launchDate = "launchDate";
constexpr const char* displayID = "displayID";
constexpr const char* desktopIndex = "desktopIndex";
constexpr const char* desktopID = "desktopID";
constexpr const char* desktopUUID = "desktopUUID";
constexpr const char* desktopSessionID = "desktopSessionID";
constexpr const char* windowSize = "windowSize";
constexpr const char* windowPlacement = "windowPlacement";
constexpr const char* windowTitle = "windowTitle";
constexpr const char* lastMatchedWindow = "lastMatchedWindow";
constexpr const char* windowIdentity = "windowIdentity";
constexpr const char* frame = "frame";
constexpr const char* usableFrame = "usableFrame";
constexpr const char* title = "title";
constexpr const char* identity = "identity";
constexpr const char* accessibilityIdentifier = "accessibilityIdentifier";
constexpr const char* document = "document";
constexpr const char* browserProfile = "browserProfile";
constexpr const char* directory = "directory";
constexpr const char* isBuiltIn = "isBuiltIn";
constexpr const char* screenIDs = "screenIDs";
constexpr const char* screenMapping = "screenMapping";
constexpr const char* destinations = "destinations";
constexpr const char* source = "source";
constexpr const char* sessionID = "sessionID";
constexpr const char* preservesOrdinal = "preservesOrdinal";
constexpr const char* legacyIndex = "legacyIndex";
} // namespace key

template <class T, class Read> std::vector<T> list(const Located& located, Read read) {
    const auto elements = located.elements();
    std::vector<T> result;
    result.reserve(elements.size());
    for (const auto& element : elements)
        result.push_back(read(element));
    return result;
}

template <class T, class Encode> json array(const std::vector<T>& values, Encode encodeValue) {
    json result = json::array();
    for (const auto& value : values)
        result.push_back(encodeValue(value));
    return result;
}

// MARK: decoding

BrowserProfile decodeBrowserProfile(const Located& object) {
    return BrowserProfile{text(object.required(key::directory)), text(object.required(key::name))};
}

SavedWindowIdentity decodeIdentity(const Located& object) {
    object.object();
    return SavedWindowIdentity{
        .accessibilityIdentifier = optionalMember(object, key::accessibilityIdentifier, text),
        .document = optionalMember(object, key::document, text),
        .browserProfile = optionalMember(object, key::browserProfile, decodeBrowserProfile),
    };
}

RestoreWindow decodeRestoreWindow(const Located& object) {
    return RestoreWindow{
        .id = uint32(object.required(key::id)),
        .pid = int32(object.required(key::pid)),
        .bundleID = text(object.required(key::bundleID)),
        .launchDate = optionalMember(object, key::launchDate, date),
        .title = optionalMember(object, key::title, text),
        .identity = optionalMember(object, key::identity, decodeIdentity),
    };
}

SavedWindowPlacement decodePlacement(const Located& object) {
    return SavedWindowPlacement{rect(object.required(key::frame)),
                                rect(object.required(key::usableFrame))};
}

SavedAssignment decodeAssignment(const Located& object) {
    return SavedAssignment{
        .id = uint32(object.required(key::id)),
        .pid = int32(object.required(key::pid)),
        .bundleID = text(object.required(key::bundleID)),
        .appName = text(object.required(key::appName)),
        .launchDate = optionalMember(object, key::launchDate, date),
        .displayID = text(object.required(key::displayID)),
        .desktopIndex = int64(object.required(key::desktopIndex)),
        .desktopID = optionalMember(object, key::desktopID, uint64),
        .desktopUUID = optionalMember(object, key::desktopUUID, text),
        .desktopSessionID = optionalMember(object, key::desktopSessionID, text),
        .windowSize = optionalMember(object, key::windowSize, size),
        .windowPlacement = optionalMember(object, key::windowPlacement, decodePlacement),
        .windowTitle = optionalMember(object, key::windowTitle, text),
        .lastMatchedWindow = optionalMember(object, key::lastMatchedWindow, decodeRestoreWindow),
        .windowIdentity = optionalMember(object, key::windowIdentity, decodeIdentity),
    };
}

SavedScreen decodeScreen(const Located& object) {
    return SavedScreen{
        .id = text(object.required(key::id)),
        .name = text(object.required(key::name)),
        .isBuiltIn = optionalMember(object, key::isBuiltIn, boolean),
    };
}

SavedDesktopKey decodeDesktopKey(const Located& object) {
    return SavedDesktopKey{
        .displayID = text(object.required(key::displayID)),
        .desktopID = optionalMember(object, key::desktopID, uint64),
        .legacyIndex = optionalMember(object, key::legacyIndex, int64),
    };
}

SavedDesktopDestination decodeDestination(const Located& object) {
    return SavedDesktopDestination{
        .source = decodeDesktopKey(object.required(key::source)),
        .displayID = text(object.required(key::displayID)),
        .desktopID = uint64(object.required(key::desktopID)),
        .desktopUUID = optionalMember(object, key::desktopUUID, text),
        .sessionID = optionalMember(object, key::sessionID, text),
        .preservesOrdinal = optionalMember(object, key::preservesOrdinal, boolean),
    };
}

SavedRestoreLayout decodeRestoreLayout(const Located& object) {
    // Taken in the stored order: only `make` sorts the screen ids.
    return SavedRestoreLayout{
        .screenIDs = textList(object.required(key::screenIDs)),
        .screenMapping = textMap(object.required(key::screenMapping)),
        .destinations =
            list<SavedDesktopDestination>(object.required(key::destinations), decodeDestination),
    };
}

AppOpeningPolicy decodePolicy(const Located& located) {
    const auto policy = appOpeningPolicyFromRawValue(text(located));
    if (!policy)
        located.fail("is not \"useGlobal\", \"always\" or \"never\"");
    return *policy;
}

SavedSetup decodeSetup(const Located& object) {
    return SavedSetup{
        .id = uuid(object.required(key::id)),
        .name = text(object.required(key::name)),
        .savedAt = date(object.required(key::savedAt)),
        .assignments = list<SavedAssignment>(object.required(key::assignments), decodeAssignment),
        .screens =
            optionalMember(object, key::screens,
                           [](const Located& l) { return list<SavedScreen>(l, decodeScreen); }),
        .restoreLayouts = optionalMember(
            object, key::restoreLayouts,
            [](const Located& l) { return list<SavedRestoreLayout>(l, decodeRestoreLayout); }),
        .appOpeningPolicy = optionalMember(object, key::appOpeningPolicy, decodePolicy),
    };
}

// MARK: encoding

json encodeText(const std::string& value) {
    return value;
}

json encodeBrowserProfile(const BrowserProfile& profile) {
    return json{{key::directory, profile.directory}, {key::name, profile.name}};
}

json encodeIdentity(const SavedWindowIdentity& identity) {
    json object = json::object();
    putOptional(object, key::accessibilityIdentifier, identity.accessibilityIdentifier, encodeText);
    putOptional(object, key::document, identity.document, encodeText);
    putOptional(object, key::browserProfile, identity.browserProfile, encodeBrowserProfile);
    return object;
}

json encodeDate(Date value) {
    return encode(value);
}

json encodeRestoreWindow(const RestoreWindow& window) {
    json object{{key::id, window.id}, {key::pid, window.pid}, {key::bundleID, window.bundleID}};
    putOptional(object, key::launchDate, window.launchDate, encodeDate);
    putOptional(object, key::title, window.title, encodeText);
    putOptional(object, key::identity, window.identity, encodeIdentity);
    return object;
}

json encodePlacement(const SavedWindowPlacement& placement) {
    return json{{key::frame, encode(placement.frame)},
                {key::usableFrame, encode(placement.usableFrame)}};
}

json encodeAssignment(const SavedAssignment& assignment) {
    json object{{key::id, assignment.id},
                {key::pid, assignment.pid},
                {key::bundleID, assignment.bundleID},
                {key::appName, assignment.appName},
                {key::displayID, assignment.displayID},
                {key::desktopIndex, assignment.desktopIndex}};
    putOptional(object, key::launchDate, assignment.launchDate, encodeDate);
    putOptional(object, key::desktopID, assignment.desktopID,
                [](std::uint64_t v) { return json(v); });
    putOptional(object, key::desktopUUID, assignment.desktopUUID, encodeText);
    putOptional(object, key::desktopSessionID, assignment.desktopSessionID, encodeText);
    putOptional(object, key::windowSize, assignment.windowSize, [](Size v) { return encode(v); });
    putOptional(object, key::windowPlacement, assignment.windowPlacement, encodePlacement);
    putOptional(object, key::windowTitle, assignment.windowTitle, encodeText);
    putOptional(object, key::lastMatchedWindow, assignment.lastMatchedWindow, encodeRestoreWindow);
    putOptional(object, key::windowIdentity, assignment.windowIdentity, encodeIdentity);
    return object;
}

json encodeScreen(const SavedScreen& screen) {
    json object{{key::id, screen.id}, {key::name, screen.name}};
    putOptional(object, key::isBuiltIn, screen.isBuiltIn, [](bool v) { return json(v); });
    return object;
}

json encodeDesktopKey(const SavedDesktopKey& source) {
    json object{{key::displayID, source.displayID}};
    putOptional(object, key::desktopID, source.desktopID, [](std::uint64_t v) { return json(v); });
    putOptional(object, key::legacyIndex, source.legacyIndex,
                [](std::int64_t v) { return json(v); });
    return object;
}

json encodeDestination(const SavedDesktopDestination& destination) {
    json object{{key::source, encodeDesktopKey(destination.source)},
                {key::displayID, destination.displayID},
                {key::desktopID, destination.desktopID}};
    putOptional(object, key::desktopUUID, destination.desktopUUID, encodeText);
    putOptional(object, key::sessionID, destination.sessionID, encodeText);
    putOptional(object, key::preservesOrdinal, destination.preservesOrdinal,
                [](bool v) { return json(v); });
    return object;
}

json encodeRestoreLayout(const SavedRestoreLayout& layout) {
    return json{{key::screenIDs, layout.screenIDs},
                {key::screenMapping, layout.screenMapping},
                {key::destinations, array(layout.destinations, encodeDestination)}};
}

json encodeSetup(const SavedSetup& setup) {
    json object{{key::id, encode(setup.id)},
                {key::name, setup.name},
                {key::savedAt, encode(setup.savedAt)},
                {key::assignments, array(setup.assignments, encodeAssignment)}};
    putOptional(object, key::screens, setup.screens,
                [](const auto& screens) { return array(screens, encodeScreen); });
    putOptional(object, key::restoreLayouts, setup.restoreLayouts,
                [](const auto& layouts) { return array(layouts, encodeRestoreLayout); });
    putOptional(object, key::appOpeningPolicy, setup.appOpeningPolicy,
                [](AppOpeningPolicy policy) { return json(std::string(rawValue(policy))); });
    return object;
}

} // namespace

Result<std::vector<SavedSetup>, JSONDecodingError> SetupsFile::decode(std::string_view text) {
    return decodeJSONText(text,
                          [](const Located& top) { return list<SavedSetup>(top, decodeSetup); });
}

nlohmann::json SetupsFile::encode(const std::vector<SavedSetup>& setups) {
    return array(setups, encodeSetup);
}

} // namespace wynfold
