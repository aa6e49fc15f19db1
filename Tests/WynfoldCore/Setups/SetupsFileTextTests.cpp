// The text of setups.json kept a setup at a time is the whole list's text byte for byte after
// every change the app makes, and a setup that did not change keeps the text it had.
#include "Setups/SetupFixtures.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Setups/SetupsFileText.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace wynfold {
namespace {

// Checks that SetupsFileText yields the same text as SetupsFile encodes for a whole list, while
// encoding again only the setups that changed. Each test asks pieces() for views of the text,
// joins them to compare content, and compares the views' addresses to see which texts were reused.
// keepOnly() follows once a list has been taken, and is left out where a write is meant to have
// failed; keepRead() gives the texts of a file just read instead. The views point into storage
// held elsewhere, so an equal address means the same stored text, which an equal string alone
// would not show.
std::string joined(const std::vector<std::string_view>& pieces) {
    std::string text;
    for (const auto piece : pieces)
        text += piece;
    return text;
}

// Where each setup's text lies: the same place again means it was kept, not encoded again.
std::vector<const char*> placesOfSetups(const std::vector<std::string_view>& pieces) {
    // Brackets and separators stand between the setups' texts, so the setups are at the odd
    // positions: three setups make seven pieces, with setups at 1, 3 and 5.
    std::vector<const char*> places;
    // The bound leaves out the closing bracket. Adding one to the index, rather than taking one
    // from the size, also keeps an empty vector from wrapping round.
    for (std::size_t index = 1; index + 1 < pieces.size(); index += 2)
        places.push_back(pieces[index].data());
    return places;
}

// The bare setup comes last, at index 2, which is the one the tests change through changedWindow.
// Its id is random, so two calls give lists that are not equal; a test calls this once and derives
// its other lists from the result.
SetupList threeSetups() {
    auto setups = testing::twoSetupsUsingEveryField();
    // The optional fields are left unset here, and the app's name needs escaping. It also ends in
    // \xC3, a UTF-8 lead byte with nothing after it, so the encoder meets text that is not valid
    // UTF-8.
    setups.push_back(SavedSetup{.id = UUID::random(),
                                .name = "Bare",
                                .assignments = {SavedAssignment{.id = 1,
                                                                .pid = 2,
                                                                .bundleID = "b",
                                                                .appName = "\"quoted\" \xC3",
                                                                .displayID = "d",
                                                                .desktopIndex = 1}}});
    return setups;
}

// Works on a copy of the setup and returns a new list, so the caller can still compare with the
// list it passed. The setup at the index must have at least one window, as front() is undefined on
// an empty list.
SetupList changedWindow(const SetupList& setups, std::size_t index,
                        const std::function<void(SavedAssignment&)>& change) {
    auto setup = setups[index];
    change(setup.assignments.front());
    return setups.replacing(index, std::move(setup));
}

TEST(SetupsFileText, IsTheWholeListsTextAfterEveryChangeAndKeepsWhatDidNotChange) {
    const auto start = threeSetups();
    // The steps build on one another: each make receives the list the step before it left, so
    // their order and indexes matter. After the removal two setups remain, hence two flags, and
    // the setup appended next is at index 2 again.
    const struct {
        const char* change;
        std::function<SetupList(const SetupList&)> make;
        // For each setup of the changed list: whether its text was kept from the list before.
        std::vector<bool> kept;
    } steps[] = {
        {"a restore remembers a window",
         [](const SetupList& setups) {
             return changedWindow(setups, 2, [](SavedAssignment& window) {
                 window.lastMatchedWindow = RestoreWindow{7, 8, "b", Date{1.5}, "Title", {}};
                 window.windowTitle = "Title";
             });
         },
         {true, true, false}},
        {"a rename",
         [](const SetupList& setups) {
             // The backslash has to be escaped in the file. Whatever renaming does with the outer
             // spaces, the test holds, since the expected text is encoded from the renamed list
             // itself.
             return SetupCatalog::renaming(setups[1].id, "  Renamed \\ ", setups).value();
         },
         {true, false, true}},
        {"an app-opening choice",
         [](const SetupList& setups) {
             return SetupCatalog::settingAppOpeningPolicy(AppOpeningPolicy::never, setups[0].id,
                                                          setups)
                 .value();
         },
         {false, true, true}},
        {"a removal", [](const SetupList& setups) { return setups.removing(1); }, {true, true}},
        {"a new setup",
         [](const SetupList& setups) {
             return setups.appending(SavedSetup::created("New", {}, Date{-0.5}));
         },
         {true, true, false}},
        {"everything removed", [](const SetupList&) { return SetupList(); }, {}},
    };

    // One object serves the whole run, because what it keeps from one list is what the next step
    // may reuse.
    SetupsFileText text;
    auto setups = start;
    auto pieces = text.pieces(setups);
    ASSERT_TRUE(pieces.ok());
    EXPECT_EQ(joined(*pieces), SetupsFile::encodedText(setups).value());
    auto places = placesOfSetups(*pieces);
    text.keepOnly(setups);

    for (const auto& step : steps) {
        const auto changed = step.make(setups);
        // This runs before keepOnly(changed), while the texts of the previous list are still held,
        // so a newly encoded text cannot land on an old address and pass for a kept one.
        const auto changedPieces = text.pieces(changed);
        ASSERT_TRUE(changedPieces.ok()) << step.change;
        EXPECT_EQ(joined(*changedPieces), SetupsFile::encodedText(changed).value()) << step.change;
        const auto changedPlaces = placesOfSetups(*changedPieces);
        // The loop below indexes both vectors by setup, so a wrong count has to end the test here.
        ASSERT_EQ(changedPlaces.size(), step.kept.size()) << step.change;
        for (std::size_t index = 0; index < changed.size(); ++index) {
            // Setups are matched by id because a removal shifts positions: once index 1 is gone,
            // changed[1] is the former setup 2, and changedPlaces[1] is compared with places[2]. A
            // new setup has no earlier index and counts as not kept.
            const auto before = setups.indexOf(changed[index].id);
            const bool kept = before && changedPlaces[index] == places[*before];
            EXPECT_EQ(kept, step.kept[index]) << step.change << ", setup " << index;
        }
        // The changed list becomes the base of the next step: its texts are kept, and its places
        // are what the next addresses are compared with.
        text.keepOnly(changed);
        setups = changed;
        places = changedPlaces;
    }
}

TEST(SetupsFileText, AfterAFailedWriteTheListBeforeItKeepsItsTexts) {
    SetupsFileText text;
    const auto stored = threeSetups();
    const auto storedPlaces = placesOfSetups(text.pieces(stored).value());
    text.keepOnly(stored);

    // Written, but not taken: the file still holds `stored`.
    const auto refused =
        changedWindow(stored, 2, [](SavedAssignment& window) { window.windowTitle = "New"; });
    // Encoding a list must not by itself push out the texts of the one before. No
    // keepOnly(refused) follows, which is how a write that failed looks to this object.
    ASSERT_TRUE(text.pieces(refused).ok());

    const auto again = text.pieces(stored);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(placesOfSetups(*again), storedPlaces);
    EXPECT_EQ(joined(*again), SetupsFile::encodedText(stored).value());
}

// The file as read: "[", the setups' texts joined by ",\n", and "]".
std::shared_ptr<const std::string> fileOf(const std::vector<std::string>& setupTexts) {
    // The text is shared because keepRead takes it together with the setups' texts, which are
    // places inside it.
    auto file = std::make_shared<std::string>("[");
    for (std::size_t index = 0; index < setupTexts.size(); ++index)
        *file += (index > 0 ? ",\n" : "") + setupTexts[index];
    *file += "]";
    return file;
}

// The setups read at start-up keep the text the file had for them until they change, where it
// is the text a write makes: the first write after the start encodes only what changed.
TEST(SetupsFileText, ASetupReadInTheFilesOwnFormKeepsItsTextUntilItChanges) {
    const auto written = threeSetups();
    std::vector<std::string> texts;
    for (const auto& setup : written)
        texts.push_back(SetupsFile::encodedSetup(setup).value());
    const auto file = fileOf(texts);
    // Not const, so that the setups can be moved out on the next line; the texts stay behind and
    // are still needed for the address checks.
    auto read = SetupsFile::decodeKeepingTexts(*file).value();
    const SetupList setups(std::move(read.setups));
    SetupsFileText text;
    text.keepRead(setups, file, read.texts);

    const auto changed =
        changedWindow(setups, 2, [](SavedAssignment& window) { window.windowTitle = "Moved"; });
    const auto pieces = text.pieces(changed).value();

    // The checks below index up to 5, so the count is asserted first.
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_EQ(pieces[1].data(), read.texts[0].data()) << "the file's own text";
    EXPECT_EQ(pieces[3].data(), read.texts[1].data());
    EXPECT_EQ(pieces[5], SetupsFile::encodedSetup(changed[2]).value());
    // The comparison is with the list derived from what was read, not with `written`, so whatever
    // encoding made of the stray \xC3 byte is already on both sides.
    EXPECT_EQ(SetupList(SetupsFile::decode(joined(pieces)).value()), changed)
        << "the text says what the list says";
}

// Replaces the first match only. A missing match is reported, since the case would otherwise test
// the unaltered text; the guard is still needed because EXPECT does not return and replacing at
// npos throws.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Every write leaves every setup in the form the writer makes, whatever form the file held it
// in: a text read otherwise is written anew, even when its setup did not change.
TEST(SetupsFileText, AWriteAfterReadingPutsEverySetupInTheFilesOwnForm) {
    // The values are chosen so that each case below finds its text: the id has letters to lower,
    // 100 and 800 are written with a fraction, and the title has a slash. The search for "Editor"
    // includes its opening quote, so it passes over the bundle id.
    const SavedSetup setup{
        .id = UUID::parse("5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21").value(),
        .name = "Work",
        .savedAt = Date{100},
        .assignments = {SavedAssignment{.id = 1,
                                        .pid = 2,
                                        .bundleID = "org.example.Editor",
                                        .appName = "Editor",
                                        .displayID = "d",
                                        .desktopIndex = 1,
                                        .windowSize = Size{800, 600},
                                        .windowTitle = "a/b"}},
        .appOpeningPolicy = AppOpeningPolicy::useGlobal,
    };
    const auto own = SetupsFile::encodedSetup(setup).value();
    const struct {
        const char* form;
        std::string text;
    } cases[] = {
        {"a lower-case id", replaced(own, "5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21",
                                     "5b0f6a1e-8c3d-4e2a-9f1b-7c6d5e4f3a21")},
        {"a key of another version", replaced(own, "{", R"({"futureKey":{"a":[1,null]},)")},
        {"a saved window's key of another version",
         replaced(own, R"("appName")", R"("futureKey":"x","appName")")},
        {"a null optional key", replaced(own, R"("name")", R"("screens":null,"name")")},
        {"a saved window's null optional key",
         replaced(own, R"("desktopIndex")", R"("desktopID":null,"desktopIndex")")},
        {"spaces between tokens", replaced(own, R"("name":"Work")", R"("name" : "Work")")},
        {"a line break", replaced(own, R"(,"savedAt")", ",\n\"savedAt\"")},
        {"another key order",
         replaced(replaced(own, R"(,"name":"Work")", ""), "{", R"({"name":"Work",)")},
        {"a whole number without its fraction", replaced(own, "100.0", "100")},
        {"a number with an exponent", replaced(own, "800.0", "8e2")},
        {"an escape where none is needed", replaced(own, R"("a/b")", R"("a\/b")")},
        {"a letter written as an escape", replaced(own, R"("Editor")", R"("\u0045ditor")")},
    };
    // This setup stands second in every file, already in the writer's form, to show that one setup
    // in another form does not cost its neighbour its text.
    const auto other = SetupsFile::encodedSetup(SavedSetup::created("Home", {}, Date{7})).value();

    for (const auto& [form, read] : cases) {
        const auto file = fileOf({read, other});
        auto decoded = SetupsFile::decodeKeepingTexts(*file);
        ASSERT_TRUE(decoded.ok()) << form << ": " << decoded.error().description();
        const SetupList setups(std::move(decoded->setups));
        // Proves that the altered text still means the same setup, so a difference found later can
        // only be one of form.
        ASSERT_EQ(setups[0], setup) << form << ": the same setup in another form";
        SetupsFileText text;
        text.keepRead(setups, file, decoded->texts);

        const auto saved = setups.appending(SavedSetup::created("New", {}, Date{5}));
        const auto pieces = text.pieces(saved);

        ASSERT_TRUE(pieces.ok()) << form;
        // With the new setup appended, the first one is unchanged but must be encoded anew:
        // reusing its text as read would leave the other form in the joined text.
        EXPECT_EQ(joined(*pieces), SetupsFile::encodedText(saved).value()) << form;
        EXPECT_EQ((*pieces)[3].data(), decoded->texts[1].data())
            << form << ": the setup in the file's own form keeps its text";
    }
}

TEST(SetupsFileText, ANumberThatIsNotFiniteFailsTheWholeText) {
    SetupsFileText text;
    // JSON has no notation for NaN, so this one number in one window has to fail the list and not
    // be written as something else.
    const auto setups = changedWindow(threeSetups(), 2, [](SavedAssignment& window) {
        window.windowSize = Size{std::numeric_limits<double>::quiet_NaN(), 1};
    });

    const auto pieces = text.pieces(setups);

    ASSERT_FALSE(pieces.ok());
    EXPECT_EQ(pieces.error().stage, PersistenceError::Stage::encoding);
    // The failure does not stick: the same object still serves the next list.
    EXPECT_EQ(joined(text.pieces(SetupList()).value()), "[]");
}

} // namespace
} // namespace wynfold
