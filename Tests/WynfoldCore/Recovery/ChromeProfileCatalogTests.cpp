// The browser's profile catalog: which profiles "Local State" yields, by which texts each is
// recognised, and which files are refused whole.
#include "WynfoldCore/Recovery/ChromeProfileCatalog.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"

#include <gtest/gtest.h>
#include <string>

namespace wynfold {
namespace {

using Labels = std::set<std::string>;

// A "Local State" text whose profile table holds `records` (JSON members, comma-separated).
std::string localState(const std::string& records) {
    // The pieces join into one object: the text stops just inside `info_cache`, so `records`
    // become its members, and the three closing braces end `info_cache`, `profile` and the root.
    // `browser` and `last_used` stand beside the table so that each case also has members the
    // reader must pass over.
    return R"({"browser": {"enabled_labs_experiments": []}, "profile": {"last_used": "Default",
              "info_cache": {)" +
           records + "}}}";
}

ChromeProfileCatalog catalog(const std::string& records) {
    return ChromeProfileCatalog(localState(records));
}

// The expected set holds the own name, the managed label, and for both account names the bare text
// plus that text with the own name and with the label in brackets. With Work, Ada Lovelace, Ada
// and Acme that makes 1 + 1 + 3 + 3 = 8 labels; without the label it is 5.
TEST(ChromeProfileCatalog, LabelsNameTheProfileByItsOwnNameItsAccountAndItsManagedLabel) {
    const struct {
        const char* name;
        const char* record;
        // The folder and the name to show. A managed label takes the place of the own name here,
        // so Work becomes Acme, while Work stays among the labels.
        BrowserProfile profile;
        // A set, so order is free, but the comparison is exact: one label too many fails as surely
        // as one missing.
        Labels labels;
    } cases[] = {
        {"own name only", R"({"name": "Work"})", {"Default", "Work"}, {"Work"}},
        {"signed in",
         R"({"name": "Work", "gaia_name": "Ada Lovelace", "gaia_given_name": "Ada"})",
         {"Default", "Work"},
         {"Work", "Ada Lovelace", "Ada Lovelace (Work)", "Ada", "Ada (Work)"}},
        {"signed in and managed",
         R"({"name": "Work", "gaia_name": "Ada Lovelace", "gaia_given_name": "Ada",
             "enterprise_label": "Acme"})",
         {"Default", "Acme"},
         {"Work", "Ada Lovelace", "Ada Lovelace (Work)", "Ada Lovelace (Acme)", "Ada", "Ada (Work)",
          "Ada (Acme)", "Acme"}},
        {"empty and null account names count as absent",
         R"({"name": "Work", "gaia_name": "", "gaia_given_name": null, "enterprise_label": ""})",
         {"Default", "Work"},
         {"Work"}},
        {"texts kept as stored", R"({"name": " Work\n"})", {"Default", " Work\n"}, {" Work\n"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto entries = catalog(std::string(R"("Default": )") + example.record).entries();
        // Stops the test before `entries[0]` is read from an empty list.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].profile, example.profile);
        EXPECT_EQ(entries[0].labels, example.labels);
    }
}

// A folder passes when it is exactly "Default", or "Profile", one space and digits alone, leading
// zeros allowed. The record must also have a non-empty own name: "Profile 3" has an account name
// and still gives no entry.
TEST(ChromeProfileCatalog, OnlyFoldersAProfileWindowCanBeOpenedInAndNamedProfilesGiveEntries) {
    // Inside the raw literal `\n` stays a JSON escape, so the folder key ends in a real line break
    // once it is parsed.
    const auto entries = catalog(R"("Profile 2": {"name": "Two"}, "Profile 10": {"name": "Ten"},
                   "Default": {"name": "Me"}, "Profile 007": {"name": "Seven"},
                   "Guest Profile": {"name": "Guest"}, "System Profile": {"name": "System"},
                   "Profile": {"name": "Bare"}, "Profile 1a": {"name": "Suffix"},
                   "Profile 1 ": {"name": "Space"}, "Profile 1\n": {"name": "Break"},
                   "profile 1": {"name": "Lower"}, "default": {"name": "lower"},
                   "Profile 3": {"name": "", "gaia_name": "Ada"}, "Profile 4": {},
                   "Profile 5": null, "Profile 6": {"name": null})")
                             .entries();
    std::vector<std::string> folders;
    for (const auto& entry : entries)
        folders.push_back(entry.profile.directory);
    // After the common "Profile " the first differing bytes are 0, 1 and 2, hence 007, 10, 2. The
    // records list "Profile 2" first, so keeping the file's order would fail as well.
    EXPECT_EQ(folders,
              (std::vector<std::string>{"Default", "Profile 007", "Profile 10", "Profile 2"}))
        << "sorted by folder name byte by byte, not by number";
}

// Null counts as missing at both levels, `profile` and `info_cache`. A value of another type there
// is an error instead, which the next test covers.
TEST(ChromeProfileCatalog, AFileWithoutAProfileTableIsAnEmptyCatalog) {
    for (const char* text :
         {"{}", R"({"profile": null})", R"({"profile": {}})",
          R"({"profile": {"info_cache": null}})", R"({"profile": {"info_cache": {}}})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ChromeProfileCatalog(text).entries().empty());
    }
}

// Reading happens in the constructor, so a bad file yields no catalog at all. One wrong member in
// one record is enough, even when the other record is good or the folder would give no entry.
TEST(ChromeProfileCatalog, AWrongTypeOrABrokenTextRefusesTheWholeFile) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "Local State"},
        {"empty", ""},
        {"an array at the top", "[]"},
        {"a text after the object", "{} {}"},
        {"profile is an array", R"({"profile": []})"},
        {"info_cache is a text", R"({"profile": {"info_cache": "Default"}})"},
        {"a record is a number", localState(R"("Default": 1)")},
        {"a name is a number in one record of two",
         localState(R"("Default": {"name": "Me"}, "Profile 1": {"name": 7})")},
        {"an account name is an object", localState(R"("Default": {"name": "Me",
                                                       "gaia_name": {}})")},
        {"a skipped folder's record is still read",
         localState(R"("Guest Profile": {"enterprise_label": false})")},
        {"too deeply nested",
         R"({"browser": )" + std::string(100, '[') + std::string(100, ']') + "}"},
        {"far too deeply nested", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The failure must have exactly this kind even for 100000 open brackets, so nesting has to
        // be limited while reading; recursion that simply followed the text could exhaust the
        // stack before any exception was thrown.
        EXPECT_THROW(ChromeProfileCatalog{example.text}, JSONDecodingFailure);
    }
}

// Type checks apply to the members the catalog uses, not to the whole record. A number, a boolean,
// a null and an array stand here under other keys, and the entry comes out as if they were absent.
TEST(ChromeProfileCatalog, MembersNotReadHereMayHoldAnything) {
    const auto entries =
        catalog(R"("Default": {"name": "Me", "avatar_icon": 3, "is_ephemeral": false,
                               "gaia_id": null, "managed_user_id": ["x"]})")
            .entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].profile, (BrowserProfile{"Default", "Me"}));
}

// Texts that match no label drop out; one profile must then fit all the texts that remain. "Me"
// fits Default and Profile 1, and adding "Ada Lovelace" leaves Default alone. "Me" with "Acme"
// leaves none, because Acme fits only Profile 2.
TEST(ChromeProfileCatalog, TextsFromAProfileControlNameOneProfileOrNone) {
    const auto profiles = catalog(R"("Default": {"name": "Me", "gaia_name": "Ada Lovelace"},
                   "Profile 1": {"name": "Me", "gaia_name": "Grace Hopper"},
                   "Profile 2": {"name": "Work", "enterprise_label": "Acme"},
                   "Profile 3": {"name": "Caf\u00e9"})");
    const BrowserProfile ada{"Default", "Me"};
    // The name is the managed label, not "Work", and a search by "Work" must answer with this same
    // value.
    const BrowserProfile acme{"Profile 2", "Acme"};
    const struct {
        const char* name;
        std::vector<std::string> texts;
        // Empty both when nothing matched and when the texts leave more than one profile or
        // contradict each other; the caller can't tell these apart.
        std::optional<BrowserProfile> profile;
    } cases[] = {
        {"no texts", {}, std::nullopt},
        {"a name two profiles share", {"Me"}, std::nullopt},
        {"the shared name with one's account", {"Me", "Ada Lovelace"}, ada},
        {"the account name with the profile name", {"Ada Lovelace (Me)"}, ada},
        {"spaces and a line break around the text", {"  Ada Lovelace\n", "Ada Lovelace"}, ada},
        {"texts that name nothing are ignored", {"Ada Lovelace", "Open the menu", "Tab 1"}, ada},
        {"only texts that name nothing", {"Open the menu", ""}, std::nullopt},
        {"texts naming different profiles", {"Ada Lovelace", "Acme"}, std::nullopt},
        {"a shared text with another profile's", {"Me", "Acme"}, std::nullopt},
        {"the managed label names the profile", {"Acme"}, acme},
        {"its own name still does", {"Work"}, acme},
        {"case counts", {"acme"}, std::nullopt},
        {"no prefix match", {"Ada"}, std::nullopt},
        {"canonically equivalent texts are one",
         {"Cafe\u0301"},
         BrowserProfile{"Profile 3", "Caf\u00e9"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(profiles.profile(example.texts), example.profile);
    }
}

} // namespace
} // namespace wynfold
