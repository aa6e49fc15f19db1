/*
 * Translates the guide's progress between its in-memory record and JSON, and reads and writes it
 * as a file. `read` loads the bytes under a size limit, passes them to `decode`, then treats an
 * absent file and a record of another version alike, as nothing to resume. `write` runs `encode`
 * and hands the object to the shared persistence writer together with `storedKind`. Both
 * directions use the constants in `key`, so a new field needs a line in `decode` and one in
 * `encode`.
 */
#include "WynfoldCore/Guide/OnboardingFile.h"

#include "WynfoldCore/Foundation/RawValue.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/JSONText.h"
#include "WynfoldCore/Storage/JSONValues.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

namespace wynfold {
namespace {

using namespace json_values;
using nlohmann::json;

// The stored keys, one constant per field, beside the mapping that uses them.
namespace key {
constexpr const char* version = "version";
constexpr const char* sessionID = "sessionID";
constexpr const char* draftName = "draftName";
constexpr const char* step = "step";
constexpr const char* isPresented = "isPresented";
constexpr const char* savedSetupID = "savedSetupID";
constexpr const char* savedWindowCount = "savedWindowCount";
constexpr const char* completedAt = "completedAt";
constexpr const char* firstRestore = "firstRestore";
constexpr const char* permissionRequestPending = "permissionRequestPending";
constexpr const char* events = "events";
constexpr const char* kind = "kind";
constexpr const char* time = "time";
} // namespace key

// Looks a stored text up among `allCases`, while encoding goes through `rawValue` alone. An
// enumerator left out of its array could therefore be written but not read back.
template <class Enum, std::size_t count>
Enum enumeration(const Located& located, const std::array<Enum, count>& allCases,
                 std::string_view what) {
    const auto value = caseWithRawValue(allCases, text(located));
    // `fail` must not return: the dereference below has no value to read on this path.
    if (!value)
        located.fail("is not " + std::string(what));
    return *value;
}

OnboardingStep decodeStep(const Located& located) {
    return enumeration(located, allOnboardingSteps, "a guide step");
}

FirstRestoreState decodeFirstRestore(const Located& located) {
    return enumeration(located, allFirstRestoreStates, "a test-restore state");
}

OnboardingEvent decodeEvent(const Located& object) {
    return OnboardingEvent{
        .kind =
            enumeration(object.required(key::kind), allOnboardingEventKinds, "a guide event kind"),
        .step = decodeStep(object.required(key::step)),
        .time = date(object.required(key::time)),
    };
}

// The argument's enum type picks the `rawValue` overload, so steps, event kinds and restore states
// share this helper.
std::string rawText(auto value) {
    return std::string(rawValue(value));
}

json encodeEvent(const OnboardingEvent& event) {
    // nlohmann::json turns a list of pairs that each start with a string into an object, not an
    // array.
    return json{{key::kind, rawText(event.kind)},
                {key::step, rawText(event.step)},
                {key::time, encode(event.time)}};
}

} // namespace

Result<OnboardingProgress, JSONDecodingError> OnboardingFile::decode(std::string_view text) {
    return decodeJSONText(text, [](const Located& object) {
        // The private default constructor, open to this struct as a friend, starts with an empty
        // log. The public one would add a `started` event to every record loaded.
        OnboardingProgress progress;
        progress.version = int64(object.required(key::version));
        progress.sessionID = uuid(object.required(key::sessionID));
        // Qualified because the parameter `text` hides the helper of that name.
        progress.draftName = json_values::text(object.required(key::draftName));
        progress.step_ = decodeStep(object.required(key::step));
        progress.isPresented_ = boolean(object.required(key::isPresented));
        // The optional members are the ones `encode` leaves out when they are empty, so their
        // absence is normal and not an error.
        progress.savedSetupID_ = optionalMember(object, key::savedSetupID, uuid);
        progress.savedWindowCount_ = int64(object.required(key::savedWindowCount));
        progress.completedAt_ = optionalMember(object, key::completedAt, date);
        progress.firstRestore_ = optionalMember(object, key::firstRestore, decodeFirstRestore);
        progress.permissionRequestPending_ =
            optionalMember(object, key::permissionRequestPending, boolean);
        // Events are appended as stored, without `record`, so the cap is not applied here. A file
        // with 130 events loads all 130; the next event that `record` appends makes 131, and the
        // oldest 31 are then dropped.
        const auto events = object.required(key::events);
        for (const auto& event : events.elements())
            progress.events_.push_back(decodeEvent(event));
        return progress;
    });
}

nlohmann::json OnboardingFile::encode(const OnboardingProgress& progress) {
    // A default json is null, so starting from an array keeps an empty log stored as `[]`;
    // `decode` requires this key.
    json events = json::array();
    for (const auto& event : progress.events())
        events.push_back(encodeEvent(event));
    // Inside this member, plain `encode` finds only the struct's own function, so the value
    // encoders are named through `json_values`.
    json object{{key::version, progress.version},
                {key::sessionID, json_values::encode(progress.sessionID)},
                {key::draftName, progress.draftName},
                {key::step, rawText(progress.step())},
                {key::isPresented, progress.isPresented()},
                {key::savedWindowCount, progress.savedWindowCount()},
                {key::events, std::move(events)}};
    putOptional(object, key::savedSetupID, progress.savedSetupID(),
                [](const UUID& id) { return json_values::encode(id); });
    putOptional(object, key::completedAt, progress.completedAt(),
                [](Date at) { return json_values::encode(at); });
    putOptional(object, key::firstRestore, progress.firstRestore(),
                [](FirstRestoreState state) { return json(rawText(state)); });
    putOptional(object, key::permissionRequestPending, progress.permissionRequestPending(),
                [](bool pending) { return json(pending); });
    return object;
}

// Hands over the same `decode` and size limit that `read` uses, so both judge an existing file by
// one rule.
StoredFileKind OnboardingFile::storedKind() {
    return storedFileKind<&OnboardingFile::decode>("a setup guide file", smallStoredFileLimit);
}

Result<std::optional<OnboardingProgress>, OnboardingFileError>
OnboardingFile::read(const std::filesystem::path& file) {
    const auto bytes = readWholeFile(file, smallStoredFileLimit);
    if (!bytes)
        return failure(OnboardingFileError{.kind = OnboardingFileError::Kind::unreadable,
                                           .detail = bytes.error().description(),
                                           .cause = bytes.error().reason()});
    // Two layers: the outer result tells whether reading worked, and the inner optional is empty
    // when there is no file, which is a normal first start.
    if (!bytes.value())
        return std::optional<OnboardingProgress>();
    auto progress = decode(**bytes);
    if (!progress)
        return failure(
            OnboardingFileError{.kind = OnboardingFileError::Kind::unreadable,
                                .detail = file.string() + ": " + progress.error().description(),
                                .cause = progress.error().reason(file)});
    // Tested only after a full decode, so a record of another version gets here only if it still
    // has today's required fields. With version 2 and all fields, `read` returns an empty
    // optional; with version 2 and no `step`, it returns an `unreadable` error.
    if (progress->version != OnboardingProgress::currentVersion)
        return std::optional<OnboardingProgress>();
    return std::optional<OnboardingProgress>(std::move(progress.value()));
}

Result<void, OnboardingFileError> OnboardingFile::write(const OnboardingProgress& progress,
                                                        const std::filesystem::path& file,
                                                        const FolderCheck& check) {
    const auto written = WynfoldPersistence::write(encode(progress), file, storedKind(), check);
    if (!written) {
        const auto& error = written.error();
        // Only a refusal at the folder stage becomes `refused`; a failure at another stage becomes
        // `unwritable`, whose sentence tells the user to check the disk and try again.
        return failure(
            OnboardingFileError{.kind = error.stage == PersistenceError::Stage::folderRefused
                                            ? OnboardingFileError::Kind::refused
                                            : OnboardingFileError::Kind::unwritable,
                                .detail = error.description(),
                                .cause = error.reason()});
    }
    return {};
}

} // namespace wynfold
