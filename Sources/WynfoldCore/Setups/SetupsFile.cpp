/*
 * Turns saved setups into JSON text and back. Decoding splits the text into one piece per setup,
 * parses each piece, and hands it to a tree of small readers that mirrors the nesting of the
 * structs; a reader that finds a fault throws, and the entry point turns that into a failed
 * result. Encoding exists twice, once as an nlohmann-json tree and once as text written directly,
 * and the two must produce the same fields under the same conditions. A stored field therefore has
 * a key constant, a reader, a tree encoder and a place in the text writer, and a change to one of
 * them must be carried through the rest.
 */
#include "WynfoldCore/Setups/SetupsFile.h"

#include "WynfoldCore/Storage/Base64.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/JSONArrayElements.h"
#include "WynfoldCore/Storage/JSONText.h"
#include "WynfoldCore/Storage/JSONTextWriter.h"
#include "WynfoldCore/Storage/JSONValues.h"
#include "WynfoldCore/Storage/StrictJSON.h"
#include "WynfoldCore/Text/UTF8Repair.h"

#include <algorithm>

namespace wynfold {
namespace {

// A reader passed by name is qualified: in a unity batch another `text` (a window layout
// difference's) may be in view, and an overloaded name cannot be passed.
using namespace json_values;
using nlohmann::json;

// The stored keys, one constant per field, beside the mapping that uses them.
namespace key {
// These strings are the stored format: changing one leaves the fields already on disk under a name
// the readers no longer ask for. Some are shared by several objects with different types behind
// them. `id` is a UUID on a setup, an unsigned 32-bit number on an assignment or a restore window,
// and text on a screen.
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
constexpr const char* launchCommand = "launchCommand";
constexpr const char* executable = "executable";
constexpr const char* arguments = "arguments";
constexpr const char* workingDirectory = "workingDirectory";
constexpr const char* windowOwnsProcess = "windowOwnsProcess";
constexpr const char* wrapperVariables = "wrapperVariables";
// Each of the three `...Bytes` keys appears in a stored command when its plain counterpart holds
// something that is not UTF-8, so most readers of the format meet them as absent.
constexpr const char* executableBytes = "executableBytes";
constexpr const char* argumentBytes = "argumentBytes";
constexpr const char* workingDirectoryBytes = "workingDirectoryBytes";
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

// Reads the elements in stored order, so position i of the result is element i of the array. When
// `read` throws on one element the partial vector goes with it, and no shortened list reaches the
// caller.
template <class T, class Read> std::vector<T> list(const Located& located, Read read) {
    const auto elements = located.elements();
    std::vector<T> result;
    result.reserve(elements.size());
    for (const auto& element : elements)
        result.push_back(read(element));
    return result;
}

// Starts from `json::array()` because a default nlohmann-json value is null: an empty vector has
// to come out as `[]`, which `list` can read back as an empty list.
template <class T, class Encode> json array(const std::vector<T>& values, Encode encodeValue) {
    json result = json::array();
    for (const auto& value : values)
        result.push_back(encodeValue(value));
    return result;
}

// MARK: decoding

BrowserProfile decodeBrowserProfile(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // Filled by position, directory before name. Both are strings, so swapping the two lines
        // would still compile and would exchange the values without an error.
        return BrowserProfile{text(object.required(key::directory)),
                              text(object.required(key::name))};
    });
}

SavedWindowIdentity decodeIdentity(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // No member is required here, so `{}` decodes to an identity with nothing set. That
        // differs from an assignment without a `windowIdentity` key, whose optional stays empty.
        return SavedWindowIdentity{
            .accessibilityIdentifier =
                optionalMember(object, key::accessibilityIdentifier, json_values::text),
            .document = optionalMember(object, key::document, json_values::text),
            .browserProfile = optionalMember(object, key::browserProfile, decodeBrowserProfile),
        };
    });
}

RestoreWindow decodeRestoreWindow(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // A braced initializer is evaluated in the order written, so where a window has several
        // faults the first one in this list is the one that gets told.
        return RestoreWindow{
            .id = uint32(object.required(key::id)),
            .pid = int32(object.required(key::pid)),
            .bundleID = text(object.required(key::bundleID)),
            .launchDate = optionalMember(object, key::launchDate, date),
            .title = optionalMember(object, key::title, json_values::text),
            .identity = optionalMember(object, key::identity, decodeIdentity),
        };
    });
}

SavedWindowPlacement decodePlacement(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // By position again: the window's frame first, then the usable frame. The two have the
        // same type, so the order is all that tells them apart.
        return SavedWindowPlacement{rect(object.required(key::frame)),
                                    rect(object.required(key::usableFrame))};
    });
}

// A command's text that is not UTF-8 is stored twice: as text with U+FFFD in place of what is not
// UTF-8, which an earlier version reads, and as its bytes in Base64 under a key of its own, which
// wins where it is present.
std::string commandBytes(const Located& located) {
    // The dereference at the end relies on `fail` leaving by exception, since `bytes` is empty in
    // that case. The string is moved out of the optional instead of being copied.
    auto bytes = base64Decoded(json_values::text(located));
    if (!bytes)
        located.fail("is not Base64");
    return std::move(*bytes);
}

LaunchCommand decodeLaunchCommand(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // The argument of `value_or` is evaluated before the call, so the plain `executable` text
        // must be present even where `executableBytes` supplies the value. The same holds for
        // `arguments`, read here and possibly replaced below. An absent `windowOwnsProcess` means
        // false and absent `wrapperVariables` mean an empty list, which is why the encoders leave
        // those two out.
        LaunchCommand command{
            .executable = optionalMember(object, key::executableBytes, commandBytes)
                              .value_or(text(object.required(key::executable))),
            .arguments = textList(object.required(key::arguments)),
            .workingDirectory = optionalMember(object, key::workingDirectoryBytes, commandBytes),
            .windowOwnsProcess =
                optionalMember(object, key::windowOwnsProcess, boolean).value_or(false),
            .wrapperVariables = optionalMember(object, key::wrapperVariables, json_values::textList)
                                    .value_or(std::vector<std::string>{}),
        };
        // The bytes were tried first, so the text is looked at when they are absent. With neither
        // key the directory stays unset, which is distinct from an empty path.
        if (!command.workingDirectory)
            command.workingDirectory =
                optionalMember(object, key::workingDirectory, json_values::text);
        // The byte list replaces the whole argument list, not single entries. Arguments `a` and
        // the lone byte FF are stored as `argumentBytes` of `YQ==` and `/w==`, and both are
        // decoded from there, so the positions match without merging two lists.
        if (auto bytes = object.optional(key::argumentBytes))
            command.arguments = list<std::string>(*bytes, commandBytes);
        return command;
    });
}

SavedAssignment decodeAssignment(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // The app, process, display and desktop index must be present; the rest stays unset when
        // its key is absent, and no default is put in its place. That lets the encoders leave an
        // unset field out again, so that decoding and encoding an assignment does not add fields
        // to it.
        return SavedAssignment{
            .id = uint32(object.required(key::id)),
            .pid = int32(object.required(key::pid)),
            .bundleID = text(object.required(key::bundleID)),
            .appName = text(object.required(key::appName)),
            .launchDate = optionalMember(object, key::launchDate, date),
            .displayID = text(object.required(key::displayID)),
            .desktopIndex = int64(object.required(key::desktopIndex)),
            .desktopID = optionalMember(object, key::desktopID, uint64),
            .desktopUUID = optionalMember(object, key::desktopUUID, json_values::text),
            .desktopSessionID = optionalMember(object, key::desktopSessionID, json_values::text),
            .windowSize = optionalMember(object, key::windowSize, size),
            .windowPlacement = optionalMember(object, key::windowPlacement, decodePlacement),
            .windowTitle = optionalMember(object, key::windowTitle, json_values::text),
            .lastMatchedWindow =
                optionalMember(object, key::lastMatchedWindow, decodeRestoreWindow),
            .windowIdentity = optionalMember(object, key::windowIdentity, decodeIdentity),
            .launchCommand = optionalMember(object, key::launchCommand, decodeLaunchCommand),
        };
    });
}

SavedScreen decodeScreen(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // `isBuiltIn` has three states, and absent is not folded into false: a screen that did not
        // say so is written back without the key.
        return SavedScreen{
            .id = text(object.required(key::id)),
            .name = text(object.required(key::name)),
            .isBuiltIn = optionalMember(object, key::isBuiltIn, boolean),
        };
    });
}

SavedDesktopKey decodeDesktopKey(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // A display alone is enough for a key. Either desktop field, both or neither may come with
        // it, and no choice between them is made while reading.
        return SavedDesktopKey{
            .displayID = text(object.required(key::displayID)),
            .desktopID = optionalMember(object, key::desktopID, uint64),
            .legacyIndex = optionalMember(object, key::legacyIndex, int64),
        };
    });
}

SavedDesktopDestination decodeDestination(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // Two displays are read here: the one inside `source` and the destination's own
        // `displayID`. The desktop id is optional in the source but required for the destination.
        return SavedDesktopDestination{
            .source = decodeDesktopKey(object.required(key::source)),
            .displayID = text(object.required(key::displayID)),
            .desktopID = uint64(object.required(key::desktopID)),
            .desktopUUID = optionalMember(object, key::desktopUUID, json_values::text),
            .sessionID = optionalMember(object, key::sessionID, json_values::text),
            .preservesOrdinal = optionalMember(object, key::preservesOrdinal, boolean),
        };
    });
}

SavedRestoreLayout decodeRestoreLayout(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // Taken in the stored order: only `make` sorts the screen ids.
        return SavedRestoreLayout{
            .screenIDs = textList(object.required(key::screenIDs)),
            .screenMapping = textMap(object.required(key::screenMapping)),
            .destinations = list<SavedDesktopDestination>(object.required(key::destinations),
                                                          decodeDestination),
        };
    });
}

AppOpeningPolicy decodePolicy(const Located& located) {
    // An unknown word is refused rather than read as unset, and since the fault travels up to the
    // entry point, one such policy fails the whole file. An absent key does not come through here;
    // it leaves the setup's policy unset.
    const auto policy = appOpeningPolicyFromRawValue(text(located));
    if (!policy)
        located.fail("is not \"useGlobal\", \"always\" or \"never\"");
    return *policy;
}

SavedSetup decodeSetup(const Located& located) {
    return decodeObject(located, [](const Fields& object) {
        // An absent `screens` or `restoreLayouts` key gives an empty optional, while `[]` gives an
        // optional holding an empty vector. Both encoders keep that difference, so do not collapse
        // the two cases.
        return SavedSetup{
            .id = uuid(object.required(key::id)),
            .name = text(object.required(key::name)),
            .savedAt = date(object.required(key::savedAt)),
            .assignments =
                list<SavedAssignment>(object.required(key::assignments), decodeAssignment),
            .screens =
                optionalMember(object, key::screens,
                               [](const Located& l) { return list<SavedScreen>(l, decodeScreen); }),
            .restoreLayouts = optionalMember(
                object, key::restoreLayouts,
                [](const Located& l) { return list<SavedRestoreLayout>(l, decodeRestoreLayout); }),
            .appOpeningPolicy = optionalMember(object, key::appOpeningPolicy, decodePolicy),
        };
    });
}

// MARK: encoding

json encodeText(const std::string& value) {
    // The string goes into the tree unchanged, even where it is not UTF-8. nlohmann-json looks at
    // that when the tree is dumped, and its error handler then decides between throwing, replacing
    // and ignoring.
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
    // `encode` is overloaded for several types and so cannot be passed by name; this wrapper gives
    // `putOptional` one function to call.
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

json encodeLaunchCommand(const LaunchCommand& command) {
    // The optional parts below are added under the same conditions as in
    // `SetupsText::launchCommand`. False and the empty list are left out because the reader
    // supplies exactly those values for absent keys.
    json object{{key::executable, command.executable}, {key::arguments, command.arguments}};
    putOptional(object, key::workingDirectory, command.workingDirectory, encodeText);
    if (command.windowOwnsProcess)
        object[key::windowOwnsProcess] = true;
    if (!command.wrapperVariables.empty())
        object[key::wrapperVariables] = command.wrapperVariables;
    if (!isValidUTF8(command.executable))
        object[key::executableBytes] = base64Encoded(command.executable);
    // One argument that is not UTF-8 is enough to store all of them as bytes, the readable ones
    // included, because the reader takes the byte list in place of the text list as a whole.
    if (!std::ranges::all_of(command.arguments, isValidUTF8))
        object[key::argumentBytes] = array(command.arguments, base64Encoded);
    // The null test has to come first: an unset directory must not be dereferenced, and it has
    // neither a text key nor a bytes key.
    if (command.workingDirectory && !isValidUTF8(*command.workingDirectory))
        object[key::workingDirectoryBytes] = base64Encoded(*command.workingDirectory);
    return object;
}

json encodeAssignment(const SavedAssignment& assignment) {
    json object{{key::id, assignment.id},
                {key::pid, assignment.pid},
                {key::bundleID, assignment.bundleID},
                {key::appName, assignment.appName},
                {key::displayID, assignment.displayID},
                {key::desktopIndex, assignment.desktopIndex}};
    // The order of these calls has no effect on the result, as nlohmann-json's object sorts its
    // members by key. In the text writer the order of the calls is the order of the bytes.
    putOptional(object, key::launchDate, assignment.launchDate, encodeDate);
    // A `uint64_t` is held as an unsigned number, so a desktop id above the signed 64-bit range,
    // such as 2^63, keeps its value and is read back through `uint64`.
    putOptional(object, key::desktopID, assignment.desktopID,
                [](std::uint64_t v) { return json(v); });
    putOptional(object, key::desktopUUID, assignment.desktopUUID, encodeText);
    putOptional(object, key::desktopSessionID, assignment.desktopSessionID, encodeText);
    putOptional(object, key::windowSize, assignment.windowSize, [](Size v) { return encode(v); });
    putOptional(object, key::windowPlacement, assignment.windowPlacement, encodePlacement);
    putOptional(object, key::windowTitle, assignment.windowTitle, encodeText);
    putOptional(object, key::lastMatchedWindow, assignment.lastMatchedWindow, encodeRestoreWindow);
    putOptional(object, key::windowIdentity, assignment.windowIdentity, encodeIdentity);
    putOptional(object, key::launchCommand, assignment.launchCommand, encodeLaunchCommand);
    return object;
}

json encodeScreen(const SavedScreen& screen) {
    json object{{key::id, screen.id}, {key::name, screen.name}};
    putOptional(object, key::isBuiltIn, screen.isBuiltIn, [](bool v) { return json(v); });
    return object;
}

json encodeDesktopKey(const SavedDesktopKey& source) {
    // A single pair still makes an object: nlohmann-json takes a braced list for one when every
    // element is a pair that begins with a string. `{{"displayID", "A"}}` is thus
    // `{"displayID":"A"}` and not a nested array.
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
    // The lambda runs for a set optional, so a setup with an empty screen list stores `[]` and one
    // with no list stores no key.
    putOptional(object, key::screens, setup.screens,
                [](const auto& screens) { return array(screens, encodeScreen); });
    putOptional(object, key::restoreLayouts, setup.restoreLayouts,
                [](const auto& layouts) { return array(layouts, encodeRestoreLayout); });
    putOptional(object, key::appOpeningPolicy, setup.appOpeningPolicy,
                [](AppOpeningPolicy policy) { return json(std::string(rawValue(policy))); });
    return object;
}

// MARK: writing text

// The same fields as the encoding above, written straight as text. Each object's members go in
// ascending key order, the order nlohmann-json's objects keep, so the bytes are the same.
class SetupsText {
public:
    // Holds the writer by reference and keeps no state of its own, so the writer must outlive this
    // object. Whether the numbers were all writable is asked of the writer afterwards, not of this
    // class.
    explicit SetupsText(JSONTextWriter& out)
        : out_(out) {}

    void setups(const SetupList& setups) {
        out_.beginArray();
        for (const auto& setup : setups)
            this->setup(setup);
        out_.endArray();
    }

    // The list, a single encoded setup and the comparison with a stored text all come through this
    // method, so the three agree on every byte of a setup. A new field must be put at its sorted
    // place, not at the end: `savedAt` stands before `screens` because `a` sorts before `c`.
    void setup(const SavedSetup& setup) {
        out_.beginObject();
        optional(key::appOpeningPolicy, setup.appOpeningPolicy,
                 [this](AppOpeningPolicy v) { out_.text(rawValue(v)); });
        out_.plainKey(key::assignments);
        list(setup.assignments, [this](const SavedAssignment& v) { assignment(v); });
        out_.plainKey(key::id);
        out_.text(setup.id.uuidString());
        text(key::name, setup.name);
        optional(key::restoreLayouts, setup.restoreLayouts, [this](const auto& layouts) {
            list(layouts, [this](const SavedRestoreLayout& v) { restoreLayout(v); });
        });
        out_.plainKey(key::savedAt);
        date(setup.savedAt);
        optional(key::screens, setup.screens, [this](const auto& screens) {
            list(screens, [this](const SavedScreen& v) { screen(v); });
        });
        out_.endObject();
    }

private:
    // An unset value writes neither the key nor a null, as `putOptional` is used for in the tree
    // encoding. Once the key is out, `write` must put out exactly one value, or the object is no
    // longer valid JSON.
    template <class Optional, class Write>
    void optional(const char* name, const Optional& value, Write write) {
        if (!value)
            return;
        out_.plainKey(name);
        write(*value);
    }
    template <class T, class Write> void list(const std::vector<T>& values, Write write) {
        out_.beginArray();
        for (const auto& value : values)
            write(value);
        out_.endArray();
    }
    void text(const char* name, const std::string& value) {
        out_.plainKey(name);
        out_.text(value);
    }
    void optionalText(const char* name, const std::optional<std::string>& value) {
        optional(name, value, [this](const std::string& v) { out_.text(v); });
    }
    // A date is a bare number of seconds from the reference date. If it is infinite or NaN the
    // walk goes on, and the writer reports it at the end through `isComplete`.
    void date(Date value) { out_.number(value.secondsSinceReferenceDate); }
    void size(Size value) {
        out_.beginArray();
        out_.number(value.width);
        out_.number(value.height);
        out_.endArray();
    }
    // Nests two pairs, the origin and then the size. A rectangle at 10, 20 that is 800 wide and
    // 600 high has the shape `[[10,20],[800,600]]`; the second pair comes from `size`, which is
    // also the form of a window size standing alone.
    void rect(const Rect& value) {
        out_.beginArray();
        out_.beginArray();
        out_.number(value.origin.x);
        out_.number(value.origin.y);
        out_.endArray();
        size(value.size);
        out_.endArray();
    }

    void browserProfile(const BrowserProfile& profile) {
        out_.beginObject();
        text(key::directory, profile.directory);
        text(key::name, profile.name);
        out_.endObject();
    }

    void identity(const SavedWindowIdentity& identity) {
        out_.beginObject();
        optionalText(key::accessibilityIdentifier, identity.accessibilityIdentifier);
        optional(key::browserProfile, identity.browserProfile,
                 [this](const BrowserProfile& v) { browserProfile(v); });
        optionalText(key::document, identity.document);
        out_.endObject();
    }

    void restoreWindow(const RestoreWindow& window) {
        out_.beginObject();
        text(key::bundleID, window.bundleID);
        out_.plainKey(key::id);
        out_.unsignedInteger(window.id);
        optional(key::identity, window.identity,
                 [this](const SavedWindowIdentity& v) { identity(v); });
        optional(key::launchDate, window.launchDate, [this](Date v) { date(v); });
        out_.plainKey(key::pid);
        out_.integer(window.pid);
        optionalText(key::title, window.title);
        out_.endObject();
    }

    void placement(const SavedWindowPlacement& placement) {
        out_.beginObject();
        out_.plainKey(key::frame);
        rect(placement.frame);
        out_.plainKey(key::usableFrame);
        rect(placement.usableFrame);
        out_.endObject();
    }

    void launchCommand(const LaunchCommand& command) {
        // Base64 is plain ASCII, so what this writes is valid text whatever the bytes were.
        const auto bytes = [this](const std::string& v) { out_.text(base64Encoded(v)); };
        out_.beginObject();
        // `argumentBytes` goes ahead of `arguments` because the two part at `B` and `s`, and
        // capitals sort before small letters. The other two byte keys follow their plain key,
        // since a string sorts before a longer one that begins with it.
        if (!std::ranges::all_of(command.arguments, isValidUTF8)) {
            out_.plainKey(key::argumentBytes);
            list(command.arguments, bytes);
        }
        out_.plainKey(key::arguments);
        list(command.arguments, [this](const std::string& v) { out_.text(v); });
        text(key::executable, command.executable);
        if (!isValidUTF8(command.executable)) {
            out_.plainKey(key::executableBytes);
            bytes(command.executable);
        }
        if (command.windowOwnsProcess) {
            out_.plainKey(key::windowOwnsProcess);
            out_.boolean(true);
        }
        optionalText(key::workingDirectory, command.workingDirectory);
        if (command.workingDirectory && !isValidUTF8(*command.workingDirectory)) {
            out_.plainKey(key::workingDirectoryBytes);
            bytes(*command.workingDirectory);
        }
        // Last in the object, after the `workingDirectory` keys: `wi`, `wo`, `wr` is the order of
        // the keys that begin with `w`.
        if (!command.wrapperVariables.empty()) {
            out_.plainKey(key::wrapperVariables);
            list(command.wrapperVariables, [this](const std::string& v) { out_.text(v); });
        }
        out_.endObject();
    }

    void assignment(const SavedAssignment& assignment) {
        out_.beginObject();
        text(key::appName, assignment.appName);
        text(key::bundleID, assignment.bundleID);
        // Sorted by byte value, not as a dictionary would: `desktopID` comes before `desktopIndex`
        // because capital `D` is less than small `n`. Placing a new key by ear here would make the
        // text differ from the tree's.
        optional(key::desktopID, assignment.desktopID,
                 [this](std::uint64_t v) { out_.unsignedInteger(v); });
        out_.plainKey(key::desktopIndex);
        out_.integer(assignment.desktopIndex);
        optionalText(key::desktopSessionID, assignment.desktopSessionID);
        optionalText(key::desktopUUID, assignment.desktopUUID);
        text(key::displayID, assignment.displayID);
        out_.plainKey(key::id);
        out_.unsignedInteger(assignment.id);
        // Nested objects are written in the middle of this one, each closing its own braces before
        // the next key, so no member has to be held back or sorted.
        optional(key::lastMatchedWindow, assignment.lastMatchedWindow,
                 [this](const RestoreWindow& v) { restoreWindow(v); });
        optional(key::launchCommand, assignment.launchCommand,
                 [this](const LaunchCommand& v) { launchCommand(v); });
        optional(key::launchDate, assignment.launchDate, [this](Date v) { date(v); });
        out_.plainKey(key::pid);
        out_.integer(assignment.pid);
        optional(key::windowIdentity, assignment.windowIdentity,
                 [this](const SavedWindowIdentity& v) { identity(v); });
        optional(key::windowPlacement, assignment.windowPlacement,
                 [this](const SavedWindowPlacement& v) { placement(v); });
        optional(key::windowSize, assignment.windowSize, [this](Size v) { size(v); });
        optionalText(key::windowTitle, assignment.windowTitle);
        out_.endObject();
    }

    void screen(const SavedScreen& screen) {
        out_.beginObject();
        text(key::id, screen.id);
        optional(key::isBuiltIn, screen.isBuiltIn, [this](bool v) { out_.boolean(v); });
        text(key::name, screen.name);
        out_.endObject();
    }

    void desktopKey(const SavedDesktopKey& source) {
        out_.beginObject();
        optional(key::desktopID, source.desktopID,
                 [this](std::uint64_t v) { out_.unsignedInteger(v); });
        text(key::displayID, source.displayID);
        optional(key::legacyIndex, source.legacyIndex, [this](std::int64_t v) { out_.integer(v); });
        out_.endObject();
    }

    void destination(const SavedDesktopDestination& destination) {
        out_.beginObject();
        out_.plainKey(key::desktopID);
        out_.unsignedInteger(destination.desktopID);
        optionalText(key::desktopUUID, destination.desktopUUID);
        text(key::displayID, destination.displayID);
        optional(key::preservesOrdinal, destination.preservesOrdinal,
                 [this](bool v) { out_.boolean(v); });
        optionalText(key::sessionID, destination.sessionID);
        out_.plainKey(key::source);
        desktopKey(destination.source);
        out_.endObject();
    }

    void restoreLayout(const SavedRestoreLayout& layout) {
        out_.beginObject();
        out_.plainKey(key::destinations);
        list(layout.destinations, [this](const SavedDesktopDestination& v) { destination(v); });
        out_.plainKey(key::screenIDs);
        list(layout.screenIDs, [this](const std::string& v) { out_.text(v); });
        out_.plainKey(key::screenMapping);
        // A map's keys are in ascending order already.
        out_.beginObject();
        // The entries are written as one object from screen to screen. Their keys are data from
        // the setup rather than constants of this format, so they go through `key` and not through
        // `plainKey`.
        for (const auto& [from, to] : layout.screenMapping) {
            out_.key(from);
            out_.text(to);
        }
        out_.endObject();
        out_.endObject();
    }

    JSONTextWriter& out_;
};

PersistenceError notFinite() {
    // Both functions that return text give this error when the writer says it is not complete.
    // There is no system error behind it, hence the empty error code.
    return PersistenceError{PersistenceError::Stage::encoding, "a number is not finite",
                            std::error_code()};
}

} // namespace

StoredFileKind SetupsFile::storedKind() {
    // Binds `decode` as a template argument, so its signature is part of what the stored-file code
    // is compiled against. The variant that also returns the texts is not used here.
    return storedFileKind<&SetupsFile::decode>("a setups file", largeStoredFileLimit);
}

Result<std::vector<SavedSetup>, JSONDecodingError> SetupsFile::decode(std::string_view text) {
    auto read = decodeKeepingTexts(text);
    if (!read)
        return failure(read.error());
    // Taken from an rvalue so that the vector can be moved out of the result; the setups' texts
    // are dropped with the rest of it.
    return std::move(read).value().setups;
}

// Gives the setups and, beside them, the piece of text each was read from. A caller must not count
// on the two having the same length: where the text had to be parsed whole, `texts` is empty even
// if setups were read.
Result<SetupsFile::Read, JSONDecodingError> SetupsFile::decodeKeepingTexts(std::string_view text) {
    // The list is parsed a setup at a time: a parsed text takes several times its size in
    // memory, which for a file near the size limit costs more time than the parsing itself.
    const auto elements = jsonArrayElements(text);
    if (!elements) {
        // Not a list as far as the separators show: parsed whole, which says what is wrong.
        auto whole = decodeJSONText(
            text, [](const Located& top) { return list<SavedSetup>(top, decodeSetup); });
        // The error of the whole parse is passed on in place of the splitter's refusal, which
        // carries no reason.
        if (!whole)
            return failure(whole.error());
        return Read{.setups = std::move(whole).value(), .texts = {}};
    }
    // Ends before the parser is sized, since with no elements there is no longest one to size it
    // for.
    if (elements->empty())
        return Read{};
    // One parser serves every setup, so it is given room for the longest at the start. With pieces
    // of 300, 5000 and 1200 bytes it is allocated for 5000, and the other two fit without another
    // allocation.
    std::size_t largest = 0;
    for (const auto element : *elements)
        largest = std::max(largest, element.size());
    // A simdjson parser owns the document it parsed and overwrites it at the next parse. Each
    // setup must therefore be turned into plain values before the loop moves on, and no parsed
    // element may be kept past its turn.
    simdjson::dom::parser parser;
    // A setup stands one level down in the list, so it may nest one level less.
    if (parser.allocate(largest, storedJSONDepthLimit - 1) != simdjson::SUCCESS)
        return failure(JSONDecodingError{"", "The text is too large to read."});
    // The list itself, so that a fault is told where it is in the file: "[3].assignments[0].id".
    simdjson::dom::parser listParser;
    // This element points into `listParser`, so that parser has to live as long as the loop and
    // needs to be separate from the one the setups are parsed with.
    simdjson::dom::element emptyList;
    if (listParser.parse("[]", 2).get(emptyList) != simdjson::SUCCESS)
        return failure(JSONDecodingError{"", "The text is too large to read."});
    // From here on `list` names this value and hides the function template of that name in the
    // rest of the function.
    const Located list{emptyList};

    std::vector<SavedSetup> setups;
    setups.reserve(elements->size());
    // Faults arrive in two ways: a parse returns its error, while the readers throw from any
    // depth. The catch turns the second into the same kind of result; an exception of another
    // type, such as a failed allocation, passes through.
    try {
        for (std::size_t index = 0; index < elements->size(); ++index) {
            // Every object is read through its Fields, which refuse a key named twice.
            const auto setup = StoredJSONDocument::parseWith(
                parser, (*elements)[index], StoredJSONDocument::RepeatedKeys::leftToTheDecoder,
                storedJSONDepthLimit);
            // One bad setup refuses the whole file. With a fault in the fourth of ten, the three
            // already decoded are discarded and not returned as a partial list.
            if (!setup)
                return failure(setup.error());
            // The list is handed over as the parent and `index`, counted from zero, as the place
            // in it. Without them a fault would be told as if the setup stood at the top of the
            // file.
            setups.push_back(decodeSetup(Located{*setup, &list, {}, index}));
        }
    } catch (const JSONDecodingFailure& fault) {
        return failure(fault.error);
    }
    // Setup i belongs to text i, since both come from the same elements in the same order and the
    // loop skips none.
    return Read{.setups = std::move(setups), .texts = std::move(*elements)};
}

// Builds the tree form in the list's order; an empty list gives `[]`. It reports no failure
// itself, unlike the text functions, which check the writer for numbers that are not finite.
nlohmann::json SetupsFile::encode(const SetupList& setups) {
    json result = json::array();
    for (const auto& setup : setups)
        result.push_back(encodeSetup(setup));
    return result;
}

Result<std::string, PersistenceError> SetupsFile::encodedText(const SetupList& setups) {
    JSONTextWriter out;
    // More than a setup and its windows take as text, so that the text never has to move.
    constexpr std::size_t setupBytes = 1024;
    constexpr std::size_t windowBytes = 2048;
    std::size_t windows = 0;
    for (const auto& setup : setups)
        windows += setup.assignments.size();
    // Windows are counted over all setups through their assignments. Three setups with 40
    // assignments between them reserve 3 × 1024 + 40 × 2048 = 84,992 bytes.
    out.reserve(setups.size() * setupBytes + windows * windowBytes);
    SetupsText(out).setups(setups);
    // Asked once after the whole walk, and before `take` gives the text away, so a text with an
    // unwritable number does not leave this function.
    if (!out.isComplete())
        return failure(notFinite());
    return out.take();
}

// Writes one setup as an object of its own, without the brackets of a list around it. It makes no
// reservation, unlike the text of the whole list.
Result<std::string, PersistenceError> SetupsFile::encodedSetup(const SavedSetup& setup) {
    JSONTextWriter out;
    SetupsText(out).setup(setup);
    if (!out.isComplete())
        return failure(notFinite());
    return out.take();
}

// Compares by encoding and not by decoding: the same walk runs with a writer that checks against
// `text`. A text that means the same but has its keys in another order is therefore not a match.
bool SetupsFile::isEncodedSetup(const SavedSetup& setup, std::string_view text) {
    auto out = JSONTextWriter::comparingWith(text);
    SetupsText(out).setup(setup);
    return out.matchesExpected();
}

} // namespace wynfold
