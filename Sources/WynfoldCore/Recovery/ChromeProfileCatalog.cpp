/*
 * Reads the browser's profile table into entries and an index from label to profile folders, then
 * uses that index to find the one profile a set of texts points to. The constructor does all
 * parsing and throws on malformed data, while a lookup only reads and returns absent when the
 * texts leave no folder or several. Labels and looked-up texts pass through the same composition
 * step, so both sides must keep using it or equal-looking names would stop matching.
 */
#include "WynfoldCore/Recovery/ChromeProfileCatalog.h"

#include "WynfoldCore/Storage/JSONDecodingError.h"
#include "WynfoldCore/Storage/StrictJSON.h"
#include "WynfoldCore/Text/PlainTextOrder.h"
#include "WynfoldCore/Text/Trimming.h"

#include <algorithm>
#include <iterator>

namespace wynfold {
namespace {

using json = nlohmann::json;

// The members of "Local State" read here, spelled as the browser writes them.
namespace key {
constexpr const char* profile = "profile";
constexpr const char* infoCache = "info_cache";
constexpr const char* name = "name";
constexpr const char* gaiaName = "gaia_name";
constexpr const char* gaiaGivenName = "gaia_given_name";
constexpr const char* enterpriseLabel = "enterprise_label";
} // namespace key

// The path leads to the faulty member, such as "profile.info_cache.Default.name"; it is empty for
// the document itself.
[[noreturn]] void refuse(const std::string& path, const std::string& problem) {
    throw JSONDecodingFailure(JSONDecodingError{path, problem});
}

// The member as an object; absent when missing or null.
const json* objectMember(const json& object, const char* name, const std::string& path) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!found->is_object())
        refuse(path, "is not an object");
    // Points into the parsed document, so it is valid only while that document lives.
    return &*found;
}

// The member as text; absent when missing or null.
std::optional<std::string> textMember(const json& object, const char* name,
                                      const std::string& path) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    if (!found->is_string())
        refuse(path, "is not a text");
    return found->get<std::string>();
}

// Present and not empty.
std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty())
        return std::nullopt;
    return text;
}

struct ProfileInfo {
    std::optional<std::string> name;
    std::optional<std::string> gaiaName;
    std::optional<std::string> gaiaGivenName;
    std::optional<std::string> enterpriseLabel;
};

// Checks the type of all four members, even for a folder that is later left out of the entries.
ProfileInfo decodeInfo(const json& record, const std::string& path) {
    const auto member = [&](const char* name) {
        return textMember(record, name, path + "." + name);
    };
    return ProfileInfo{
        .name = member(key::name),
        .gaiaName = member(key::gaiaName),
        .gaiaGivenName = member(key::gaiaGivenName),
        .enterpriseLabel = member(key::enterpriseLabel),
    };
}

// The entry of one profile folder; absent for a folder a window cannot be opened in, or a
// profile without a name.
std::optional<ChromeProfileCatalog::Entry> entry(const std::string& folder,
                                                 const ProfileInfo& info) {
    if (!BrowserProfile::validDirectory(folder))
        return std::nullopt;
    const auto name = nonEmpty(info.name);
    if (!name)
        return std::nullopt;
    const auto label = nonEmpty(info.enterpriseLabel);
    // Gathers the texts that may stand for this profile. With name "Work", given name "Sam" and
    // enterprise label "Office", the set is "Work", "Sam", "Sam (Work)", "Sam (Office)" and
    // "Office". A set drops repeats, as when both account names are equal.
    std::set<std::string> labels{*name};
    for (const auto& account : {nonEmpty(info.gaiaName), nonEmpty(info.gaiaGivenName)}) {
        if (!account)
            continue;
        labels.insert(*account);
        labels.insert(*account + " (" + *name + ")");
        if (label)
            labels.insert(*account + " (" + *label + ")");
    }
    if (label)
        labels.insert(*label);
    // The enterprise label, when there is one, becomes the profile's shown name, but the plain
    // name stays among the labels.
    return ChromeProfileCatalog::Entry{BrowserProfile{folder, label.value_or(*name)},
                                       std::move(labels)};
}

} // namespace

ChromeProfileCatalog::ChromeProfileCatalog(std::string_view data) {
    auto parsed = parseStrictJSON(data);
    if (!parsed)
        throw JSONDecodingFailure(parsed.error());
    const json& state = *parsed;
    if (!state.is_object())
        refuse("", "The text is not an object.");
    const json* profiles = objectMember(state, key::profile, key::profile);
    const std::string tablePath = std::string(key::profile) + "." + key::infoCache;
    const json* table = profiles ? objectMember(*profiles, key::infoCache, tablePath) : nullptr;
    // Without a table the catalog stays empty and each lookup returns absent; this is not an
    // error.
    if (!table)
        return;

    // Every record is decoded before any is used: one mistyped record refuses the whole file.
    for (const auto& [folder, record] : table->items()) {
        // A null record is skipped like a missing one, while another non-object refuses the data.
        if (record.is_null())
            continue;
        const auto path = tablePath + "." + folder;
        if (!record.is_object())
            refuse(path, "is not an object");
        if (auto built = entry(folder, decodeInfo(record, path)))
            entries_.push_back(std::move(*built));
    }
    // The table is keyed by folder, so there is one entry per folder name.
    std::ranges::sort(entries_, {}, [](const Entry& each) { return each.profile.directory; });
    // Profiles can share a label, so a label maps to a set: two profiles named "Work" put both
    // their folders under it.
    for (const auto& each : entries_)
        for (const auto& label : each.labels)
            foldersByLabel_[canonicallyComposed(label)].insert(each.profile.directory);
}

std::optional<BrowserProfile>
ChromeProfileCatalog::profile(const std::vector<std::string>& matching) const {
    // Blank texts are dropped and repeats collapse after trimming and composing.
    std::set<std::string> texts;
    for (const auto& text : matching)
        if (auto trimmed = trimmingWhitespaceAndNewlines(text); !trimmed.empty())
            texts.insert(canonicallyComposed(trimmed));

    // Absent means that no text has matched a label yet; an empty set means that the matched texts
    // contradict each other. The two must stay apart, or the next text would start afresh after a
    // contradiction.
    std::optional<std::set<std::string>> folders;
    for (const auto& text : texts) {
        const auto candidates = foldersByLabel_.find(text);
        // A text that is no known label says nothing about the profile and does not rule any
        // folder out.
        if (candidates == foldersByLabel_.end())
            continue;
        if (!folders) {
            folders = candidates->second;
            continue;
        }
        // Each known text narrows the choice: "Work" giving {Default, Profile 1} and "Sam" giving
        // {Profile 1} leave Profile 1. The intersection needs sorted input, which the sets
        // provide.
        std::set<std::string> both;
        std::ranges::set_intersection(*folders, candidates->second,
                                      std::inserter(both, both.begin()));
        folders = std::move(both);
    }
    // Two folders left are as useless as none: the method does not guess between them.
    if (!folders || folders->size() != 1)
        return std::nullopt;
    // The search always succeeds, because the index holds only folders taken from the entries.
    const auto found = std::ranges::find(entries_, *folders->begin(),
                                         [](const Entry& each) { return each.profile.directory; });
    return found->profile;
}

} // namespace wynfold
