// The setup library on its own: a store in memory, a virtual clock and a stand-in for the rest of
// the app. Saving, removing, renaming, updating and undoing, the app-opening choice, the store
// that could not be read, the editor's update state and the change monitor of the current setup.
#include "Platform/Time/VirtualClock.h"
#include "Support/MemorySetupStore.h"
#include "TestSupport/Patience.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <semaphore>

namespace wynfold {
namespace {

using testing::MemorySetupStore;

// Drives the library through LibraryWorld and checks each step in several places: the library's
// own list, the list in the store, the status and what StandInHost was told. The host answers from
// its fields at the moment it is asked, so a test changes the desktop by changing a field between
// two calls. library() builds and loads on its first call, so whatever the load should find has to
// be set before that. Time moves through the virtual clock; only the test that holds the disk also
// waits in real time, for the thread that writes.
const std::string screenID = "screen-1";

// The fields follow from the ID and the app: liveWindow(1, "Editor") has pid 101 and bundle ID
// org.example.Editor. All windows sit on the first Desktop of the one screen, so a test makes a
// difference by changing a single field.
SavedAssignment liveWindow(std::uint32_t id, const std::string& app) {
    return SavedAssignment{.id = id,
                           .pid = static_cast<std::int32_t>(100 + id),
                           .bundleID = "org.example." + app,
                           .appName = app,
                           .displayID = screenID,
                           .desktopIndex = 1,
                           .windowSize = Size{800, 600}};
}

// One screen with one Desktop and no window on it: a setup with windows has changed.
LiveLayout emptyDesk() {
    // The usable frame leaves out the top 25 points, and 25 + 875 gives the full height of 900.
    // The single entry in desktops makes this one Desktop.
    return LiveLayout{.screens = {SetupComparisonScreen{
                          .screen = SavedScreen{.id = screenID, .name = "Built-in Display"},
                          .frame = Rect::make(0, 0, 1440, 900),
                          .usableFrame = Rect::make(0, 25, 1440, 875),
                          .desktops = {7}}}};
}

// The rest of the app as the library sees it, set by each test and recording what it was told.
struct StandInHost final : SetupLibraryHost {
    WorkspaceSurroundings around;
    // As constructed, the reading has window access and a complete window list, so saves pass
    // until a test takes one of these away.
    SetupReading reading;
    // What a capture finds now. Changing it between a preview and a confirmation plays the part of
    // windows that move meanwhile.
    SetupCapture live{.assignments = {liveWindow(1, "Editor"), liveWindow(2, "Terminal")}};
    bool guideRequirements = true;
    bool seesWindows = true;
    // Empty stands for a layout that cannot be read, which is not the same as a desk without
    // windows.
    std::optional<LiveLayout> layout = emptyDesk();

    int readings = 0;
    std::optional<SetupCapture> guidePreview;
    int outOfSight = 0;
    int updatesSavedOrUndone = 0;
    // One call of setupSaved. A first save of two windows gives {false, 2, 1}: nothing replaced,
    // two windows, one setup in the list.
    struct Save {
        bool replaced;
        std::size_t windows;
        std::size_t setups;
        // Lets a test compare a whole record, or the vector of them, in one expectation.
        bool operator==(const Save&) const = default;
    };
    std::vector<Save> saves;

    WorkspaceSurroundings surroundings() const override { return around; }
    SetupReading readWindows() override {
        ++readings;
        return reading;
    }
    SetupCapture capture() override { return live; }
    std::vector<SavedScreen> connectedScreens() const override {
        return {SavedScreen{.id = screenID, .name = "Built-in Display", .isBuiltIn = true}};
    }
    bool guideRequirementsMet() const override { return guideRequirements; }
    void guidePreviewOutdated(const SetupCapture& capture) override { guidePreview = capture; }
    bool canSeeWindowsNow() const override { return seesWindows; }
    // A new object each time, as a reading of a desktop that changed would be.
    std::shared_ptr<const LiveLayout> readLayout() override {
        return layout ? std::make_shared<const LiveLayout>(*layout) : nullptr;
    }
    void windowsOutOfSight() override { ++outOfSight; }
    void setupSaved(bool replaced, std::size_t windows, std::size_t setups) override {
        saves.push_back({replaced, windows, setups});
    }
    void setupUpdateSavedOrUndone() override { ++updatesSavedOrUndone; }
};

// The store in memory, whose writes all fail with `refusal` while it is set: a data folder or a
// link that refuses the write, or a disk that does.
struct RefusingStore final : SetupStore {
    // Sits in front of the memory store. A refused write does not reach it, so neither its list
    // nor its count of writes changes. MemorySetupStore's own writesFail differs: those failed
    // attempts are counted.
    explicit RefusingStore(MemorySetupStore& memory)
        : memory(memory) {}

    MemorySetupStore& memory;
    std::optional<PersistenceError> refusal;

    Result<SetupList, std::string> load() override { return memory.load(); }
    Result<void, PersistenceError> store(const SetupList& setups) override {
        if (refusal)
            return failure(*refusal);
        return memory.store(setups);
    }
    std::string location() const override { return memory.location(); }
};

// Everything a library needs, in an order that matters: gate and status are built on members above
// them, and made comes last so that the library is destroyed while the parts it refers to still
// exist.
struct LibraryWorld {
    UserDefaults defaults = UserDefaults::inMemory("app.wynfold");
    platform::VirtualClock clock;
    MemorySetupStore store;
    RefusingStore gate{store};
    WorkStatus status{clock};
    StandInHost host;
    std::unique_ptr<SetupLibrary> made;

    // Builds the library on what the test stored and loads the store, as the app's start does.
    SetupLibrary& library() {
        // Built on first use rather than in the constructor, which gives a test the chance to fill
        // the store or the host first. Later calls return the same library and do not load again.
        if (!made) {
            made = std::make_unique<SetupLibrary>(
                SetupLibrary::Services{.defaults = defaults,
                                       .store = gate,
                                       .status = status,
                                       .clock = clock,
                                       .host = host,
                                       .nameOrder = LocalizedStandardOrder("en_US")});
            made->load();
        }
        return *made;
    }

    SavedSetup save(const std::string& name) {
        auto saved = library().saveSetup(name);
        // The error is read only when the expectation fails, as gtest evaluates the streamed part
        // only then. The empty setup returned in that case lets the test go on.
        EXPECT_TRUE(saved) << saved.error();
        return saved ? *saved : SavedSetup{};
    }

    // Two changed readings in a row: the current setup has changes.
    void changeTheLayout() {
        // The saved windows are missing from the empty desk, so both readings say changed. One
        // alone is not enough, as it may have caught a move halfway.
        library().refreshSetupChanges();
        library().refreshSetupChanges();
    }

    SetupEditorRequest openUpdate(const SavedSetup& setup) {
        // The library puts the request together itself. Tests hand this very request back to it,
        // since its ID decides whether a later call belongs to the open editor.
        EXPECT_TRUE(library().requestSetupUpdate(setup.id));
        return library().setupEditor().value_or(SetupEditorRequest{});
    }
};

struct SetupLibraryFixture : ::testing::Test, LibraryWorld {};

// MARK: loading and the unreadable store

TEST_F(SetupLibraryFixture, LoadsTheStoredListAndAnUnreadableOneIsLeftAlone) {
    store.stored = SetupList{SavedSetup::created("Work", {liveWindow(1, "Editor")}, Date{})};
    EXPECT_EQ(library().setups(), store.stored);
    EXPECT_TRUE(library().setupsReadable());
    EXPECT_FALSE(status.lastError());

    // Needs a world of its own, because the library of the first one has already loaded a readable
    // store.
    LibraryWorld unreadable;
    unreadable.store.unreadable = "The file is not valid JSON.";
    EXPECT_FALSE(unreadable.library().setupsReadable());
    EXPECT_TRUE(unreadable.library().setups().empty());
    EXPECT_EQ(unreadable.status.lastError(),
              "Saved setups could not be read. The file has been left intact.")
        << "the sentence alone, without why";
}

TEST_F(SetupLibraryFixture, AfterAnUnreadableStartNothingIsEverWritten) {
    store.unreadable = "No permission.";
    const auto id = UUID::random();
    struct Attempt {
        const char* name;
        std::function<bool(SetupLibrary&)> run; // true when it claimed success
    };
    const Attempt attempts[] = {
        {"save", [](SetupLibrary& l) { return l.saveSetup("Work").ok(); }},
        {"persist", [](SetupLibrary& l) { return l.persistSetups(SetupList{}).ok(); }},
        {"persist beside",
         [](SetupLibrary& l) {
             std::optional<bool> written;
             l.persistSetupsBeside(SetupList{}, [&](bool outcome) { written = outcome; });
             l.settleSetupWrites();
             // An outcome that was not reported counts as success here and so fails the test: a
             // refused write has to call back with false.
             return written.value_or(true);
         }},
        {"rename", [&](SetupLibrary& l) { return l.renameSetup(id, "Desk").ok(); }},
        {"undo", [](SetupLibrary& l) { return l.undoSetupUpdate(); }},
        {"remove",
         [&](SetupLibrary& l) {
             l.removeSetup(id);
             // removeSetup answers nothing, so false is a filler, and this attempt is judged by
             // the count of writes alone. The same goes for the app-opening choice.
             return false;
         }},
        {"app opening",
         [&](SetupLibrary& l) {
             l.setAppOpeningPolicy(AppOpeningPolicy::never, id);
             return false;
         }},
    };
    // The attempts share one library and the count is checked after each, so the first attempt
    // that writes is the one named.
    for (const auto& attempt : attempts) {
        EXPECT_FALSE(attempt.run(library())) << attempt.name;
        EXPECT_EQ(store.writes, 0) << attempt.name;
    }
    EXPECT_FALSE(library().canSaveSetup());
    EXPECT_EQ(library().persistSetups(SetupList{}).error().stage, PersistenceError::Stage::refused);
    EXPECT_EQ(library().persistSetups(SetupList{}).error().detail, "memory");
}

// MARK: writing

TEST_F(SetupLibraryFixture, AWriteBesideIsTakenOverOnlyOnceSettledAndBeforeTheNextWrite) {
    // This save is the first of the four writes counted below. The two lists written beside and
    // the direct persistSetups make up the rest.
    const auto work = save("Work");
    auto renamed = work;
    renamed.name = "Studio";
    std::vector<bool> finished;
    const auto tell = [&](bool written) { finished.push_back(written); };

    library().persistSetupsBeside(SetupList{renamed}, tell);
    EXPECT_EQ(library().setups(), SetupList{work}) << "taken only once the write ended";
    EXPECT_TRUE(finished.empty());
    library().settleSetupWrites();
    EXPECT_EQ(library().setups(), SetupList{renamed});
    EXPECT_EQ(finished, std::vector<bool>{true});
    // With nothing left to settle, the callback must not run a second time.
    library().settleSetupWrites();
    EXPECT_EQ(finished.size(), 1u) << "settled once";

    // A write made meanwhile waits for the one handed over and comes after it.
    library().persistSetupsBeside(SetupList{work}, tell);
    // Returns only after the pending list was written and its callback told, so the file ends with
    // this list and not with the older one.
    ASSERT_TRUE(library().persistSetups(SetupList{renamed, work}));
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
    EXPECT_EQ(store.writes, 4);
    EXPECT_EQ(store.stored, (SetupList{renamed, work}));

    store.writesFail = true;
    library().persistSetupsBeside(SetupList{}, tell);
    library().settleSetupWrites();
    EXPECT_EQ(finished, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(library().setups(), (SetupList{renamed, work})) << "a failed write changes nothing";
}

// While one list is written, the lists handed over after it wait, each in place of the one before:
// nobody waits for the disk, and the file is written for the newest list only, after the disk
// rested as long as the write before took.
TEST_F(SetupLibraryFixture, ListsHandedOverDuringAWriteWaitForItAndOnlyTheNewestIsWritten) {
    // The end of a write is posted to the main thread's event queue.
    static int argumentCount = 0;
    // Qt allows one application object per process, so an existing one is used, and one made here
    // goes away with the test. The argument count is static because QCoreApplication keeps a
    // reference to it.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argumentCount, nullptr);
    // Runs before the hook below is installed, so the disk does not hold it. It counts in
    // store.writes but not in writesBegun, which is why the two differ by one later.
    const auto work = save("Work");
    // The setup and its ID stay the same and only the name differs, so a name is enough to tell
    // which list was taken or written.
    const auto named = [&](const char* name) {
        auto setup = work;
        setup.name = name;
        return SetupList{setup};
    };
    // The disk ends a write when the test lets it; one that never does fails the test.
    std::counting_semaphore<4> diskLets(0);
    // How many of the coming writes fail. With 1 the next write fails and the one after succeeds;
    // with 2 both fail.
    int failingWrites = 0;
    // Atomic because the hook runs on the thread that writes while the test reads the count on the
    // main thread.
    std::atomic<int> writesBegun = 0;
    store.beforeEachWrite = [&] {
        ++writesBegun;
        // One permit lets one write end. The wait has a limit in real time, so a permit that is
        // missing shows as a failure instead of a hang.
        EXPECT_TRUE(diskLets.try_acquire_for(testing::patience)) << "a write waited for nothing";
        store.writesFail = failingWrites > 0;
        failingWrites = std::max(0, failingWrites - 1);
    };
    std::vector<std::string> finished;
    const auto tell = [&](const char* name) {
        return [&finished, name](bool written) {
            finished.push_back(std::string(name) + (written ? " written" : " not written"));
        };
    };

    library().persistSetupsBeside(named("A"), tell("A"));
    // Neither waits for A, which the disk holds: the newest list replaces the one that waited.
    library().persistSetupsBeside(named("B"), tell("B"));
    // B's list is dropped, but its callback is not: it is told the outcome of C, the list that
    // took its place.
    library().persistSetupsBeside(named("C"), tell("C"));
    // newestSetups() runs ahead of the file and already answers C, while setups() stays with the
    // last list known to be written.
    EXPECT_EQ(library().newestSetups(), named("C"));
    EXPECT_EQ(library().setups(), SetupList{work}) << "taken only once written";

    // A takes two seconds and ends: its outcome comes back to the main thread, and C starts two
    // seconds later without anyone waiting.
    clock.advance(platform::seconds(2));
    diskLets.release();
    // A's end arrives from another thread, so this loop waits in real time. sendPostedEvents
    // delivers the posted end, and patience bounds the wait if it does not come.
    const auto until = std::chrono::steady_clock::now() + testing::patience;
    while (library().setups() != named("A") && std::chrono::steady_clock::now() < until)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(library().setups(), named("A"));
    EXPECT_EQ(finished, std::vector<std::string>{"A written"});
    // 1.9 s falls just short of the rest of 2 s, so C must not have begun. The 0.1 s further on
    // completes it.
    clock.advance(platform::seconds(1.9));
    EXPECT_EQ(writesBegun, 1) << "the disk rests";
    clock.advance(platform::seconds(0.1));
    diskLets.release();
    library().settleSetupWrites();
    EXPECT_EQ(writesBegun, 2);
    EXPECT_EQ(library().setups(), named("C"));
    EXPECT_EQ(finished, (std::vector<std::string>{"A written", "B written", "C written"}));
    EXPECT_EQ(store.writes, 3) << "the save, A and C; never B";
    EXPECT_EQ(store.stored, named("C"));

    // A failed write's list still reaches the file with the newer one that holds it; when that
    // fails too, nothing changed.
    finished.clear();
    // In the first round D fails and E succeeds. E is the newer list and holds D's change too, so
    // both are reported as written. In the second round both writes fail and so both callbacks say
    // not written.
    for (const auto& failures : {1, 2}) {
        failingWrites = failures;
        library().persistSetupsBeside(named("D"), tell("D"));
        library().persistSetupsBeside(named("E"), tell("E"));
        // Two permits for the two writes of a round, given ahead so that settling can run through
        // both without stopping.
        diskLets.release(2);
        library().settleSetupWrites();
    }
    EXPECT_EQ(finished, (std::vector<std::string>{"D written", "E written", "D not written",
                                                  "E not written"}));
    // This E comes from the first round. The second round failed as a whole and left the list
    // alone.
    EXPECT_EQ(library().setups(), named("E"));
    // The three from before and two in each round: a write that fails is counted as well.
    EXPECT_EQ(store.writes, 7);

    // A library that goes still writes the list that waited.
    library().persistSetupsBeside(named("F"), tell("F"));
    library().persistSetupsBeside(named("G"), tell("G"));
    // The permits have to be there before the reset, because the library's destructor waits for F
    // and then writes G. These two bring the count from 7 to 9.
    diskLets.release(2);
    made.reset();
    EXPECT_EQ(store.stored, named("G"));
    EXPECT_EQ(store.writes, 9);
}

// MARK: saving and removing

TEST_F(SetupLibraryFixture, ASaveWritesTheStoreFirstAndMakesTheSetupCurrent) {
    // Moves the clock off its starting time, so that savedAt is shown to come from the clock at
    // the time of the save.
    clock.advance(platform::seconds(30));
    const auto saved = save("Work");

    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(store.stored, library().setups());
    ASSERT_EQ(library().setups().size(), 1u);
    EXPECT_EQ(saved.name, "Work");
    EXPECT_EQ(saved.assignments, host.live.assignments);
    EXPECT_EQ(saved.screens, host.connectedScreens());
    EXPECT_EQ(saved.savedAt, clock.date());
    EXPECT_EQ(library().currentSetupID(), saved.id);
    // The choice is stored in the user defaults as well, apart from the setups file, so that it
    // can be read again at the next start.
    EXPECT_EQ(CurrentSetupSelection::storedID(defaults), saved.id);
    EXPECT_EQ(status.lastStatus(), "Work saved.");
    ASSERT_EQ(status.activity().size(), 1u);
    EXPECT_EQ(status.activity().front().detail, "2 window assignments saved.");
    EXPECT_EQ(host.saves, (std::vector<StandInHost::Save>{{false, 2, 1}}));
    EXPECT_FALSE(library().previousSetupComposition()) << "a new setup has nothing to undo";
}

// The plural stands for every count, one included, in the save's entry and the update's notice.
TEST(SetupLibraryCounts, TheSavesEntryAndTheUpdatesNoticeCountInThePlural) {
    for (const std::uint32_t count : {1u, 2u, 3u}) {
        LibraryWorld world;
        // Replaces the host's two default windows before the library is first used, so the save
        // captures exactly count windows. A count of 1 reads "1 window assignments saved."
        world.host.live.assignments.clear();
        for (std::uint32_t id = 1; id <= count; ++id)
            world.host.live.assignments.push_back(liveWindow(id, "App" + std::to_string(id)));
        const auto work = world.save("Work");
        EXPECT_EQ(world.status.activity().front().detail,
                  std::to_string(count) + " window assignments saved.");

        const auto request = world.openUpdate(work);
        world.library().prepareSetupUpdate(request);
        // The windows are the same as at the save. The confirmation goes through all the same, so
        // an update does not need a difference.
        ASSERT_TRUE(world.library().confirmSetupUpdate(request)) << count;
        EXPECT_EQ(world.library().menuBarNotice(),
                  "Updated Work · " + std::to_string(count) + " windows");
    }
}

TEST_F(SetupLibraryFixture, ANameComesFromTheCallOrTheDraft) {
    // saveSetup() without a name takes this draft. The two refusals after it show that names are
    // compared without regard to case and that a name of spaces counts as empty.
    library().setSetupName("Morning");
    EXPECT_EQ(library().saveSetup()->name, "Morning");
    EXPECT_EQ(library().saveSetup("morning").error(),
              "A setup with that name already exists. Choose another name.");
    EXPECT_EQ(library().saveSetup("  ").error(), "Give your setup a name.");
    EXPECT_EQ(store.writes, 1);
}

// Each change's own sentence, alone: where the data folder or a link in setups.json's place
// refused the write, that refusal stands in place of the advice about the disk, but a removal
// says its sentence alone whatever refused it.
TEST_F(SetupLibraryFixture, AFailedWriteSaysItsOwnSentenceAndChangesNothing) {
    const auto work = save("Work");
    ASSERT_TRUE(library().saveSetup("Work", work.id)) << "an update, so that there is an undo";
    // The list after the update is the yardstick for all cases, as no failed change may alter the
    // library or the file.
    const auto stored = store.stored;
    const std::string folderRefusal = "The data folder was replaced while Wynfold ran.";
    const std::string linkRefusal = "setups.json is a link to notes.txt, which does not read as "
                                    "a setups file, so Wynfold left both as they were.";
    const struct {
        const char* name;
        PersistenceError refusal;
        std::string save, remove, rename, undo, policy;
    } cases[] = {
        {"a full disk",
         PersistenceError{.stage = PersistenceError::Stage::writing,
                          .detail = "memory",
                          .code = std::make_error_code(std::errc::no_space_on_device)},
         "Could not save the setup. Check available disk space and folder access, then try again.",
         "Could not remove the setup. Your saved setups are unchanged.",
         "Could not save the name. Check disk space and folder access, then try again.",
         "Could not undo the setup update. The saved setup is unchanged. Try again.",
         "Could not save this setup’s restore preference. Your previous choice is unchanged. Try "
         "again."},
        {"a replaced data folder",
         PersistenceError{.stage = PersistenceError::Stage::folderRefused,
                          .detail = "memory",
                          .refusal = folderRefusal},
         "Could not save the setup. " + folderRefusal,
         "Could not remove the setup. Your saved setups are unchanged.",
         "Could not save the name. " + folderRefusal,
         "Could not undo the setup update. The saved setup is unchanged. " + folderRefusal,
         "Could not save this setup’s restore preference. Your previous choice is unchanged. " +
             folderRefusal},
        {"a link Wynfold will not write through",
         PersistenceError{.stage = PersistenceError::Stage::linkRefused,
                          .detail = "memory",
                          .refusal = linkRefusal},
         "Could not save the setup. " + linkRefusal,
         "Could not remove the setup. Your saved setups are unchanged.",
         "Could not save the name. " + linkRefusal,
         "Could not undo the setup update. The saved setup is unchanged. " + linkRefusal,
         "Could not save this setup’s restore preference. Your previous choice is unchanged. " +
             linkRefusal},
    };
    for (const auto& example : cases) {
        // Stays set through all five changes of the case. The earlier save and update went through
        // because the gate was still open then.
        gate.refusal = example.refusal;
        // Saving and renaming hand their sentence back to the caller, while removing, undoing and
        // the app-opening choice have no such answer and put it in the status.
        EXPECT_EQ(library().saveSetup("Desk").error(), example.save) << example.name;
        library().removeSetup(work.id);
        EXPECT_EQ(status.lastError(), example.remove) << example.name;
        EXPECT_EQ(library().renameSetup(work.id, "Desk").error(), example.rename) << example.name;
        EXPECT_FALSE(library().undoSetupUpdate()) << example.name;
        EXPECT_EQ(status.lastError(), example.undo) << example.name;
        library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);
        EXPECT_EQ(status.lastError(), example.policy) << example.name;

        EXPECT_EQ(library().setups(), stored) << example.name;
        EXPECT_EQ(store.stored, stored) << example.name;
        EXPECT_EQ(library().currentSetupID(), work.id) << example.name;
        // A failed undo does not use up the undo, so the next case, and the user, can try it
        // again.
        EXPECT_TRUE(library().setupUpdateToUndo()) << example.name;
    }
}

TEST_F(SetupLibraryFixture, ASaveIsRefusedWithTheFirstReasonThatHolds) {
    struct Case {
        const char* name;
        std::function<void(LibraryWorld&)> arrange;
        std::string sentence;
        int readings; // whether the windows were read again before the refusal
    };
    const Case cases[] = {
        {"busy", [](auto& f) { f.status.beginWork(); },
         "Wait for the current move to finish before saving a setup.", 0},
        {"no window access", [](auto& f) { f.host.reading.hasWindowAccess = false; },
         "Allow window access before saving a setup.", 1},
        {"a list that could not be read",
         [](auto& f) { f.host.reading.inventory.windowListRead = false; },
         "Could not read the current windows. Try saving again.", 1},
        {"no windows", [](auto& f) { f.host.live.assignments.clear(); },
         "There are no ordinary windows to save yet. Open an app window, then try again.", 1},
    };
    for (const auto& example : cases) {
        // A fresh world per case, arranged before library() first builds it, so counts of readings
        // and writes start at zero.
        LibraryWorld f;
        example.arrange(f);
        const auto refused = f.library().saveSetup("Work");
        ASSERT_FALSE(refused) << example.name;
        EXPECT_EQ(refused.error(), example.sentence) << example.name;
        // Being busy is refused before the windows are read. The other reasons are known only from
        // a reading, so they cost exactly one.
        EXPECT_EQ(f.host.readings, example.readings) << example.name;
        EXPECT_EQ(f.store.writes, 0) << example.name;
        EXPECT_TRUE(f.status.activity().empty()) << example.name;
    }
}

TEST_F(SetupLibraryFixture, AGuidePreviewThatNoLongerHoldsIsShownAgain) {
    // The preview shows one window where the host now has two, so what the user looked at is no
    // longer what would be saved.
    const SetupCapture previewed{.assignments = {liveWindow(1, "Editor")}};
    const auto refused = library().saveSetup(std::nullopt, std::nullopt, previewed);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "Your windows changed. Review the updated preview, then save again.");
    // The host is handed the new capture, so the guide can show the two windows that are there
    // now.
    EXPECT_EQ(host.guidePreview.value_or(SetupCapture{}).assignments, host.live.assignments);

    host.guideRequirements = false;
    // This time the preview matches the windows, which leaves the guide's requirements as the only
    // ground for a refusal.
    EXPECT_EQ(library().saveSetup(std::nullopt, std::nullopt, host.live).error(),
              "Review your screen settings, then try again.");
    EXPECT_EQ(store.writes, 0);
}

TEST_F(SetupLibraryFixture, RemovingTheCurrentSetupClearsItAndTheUndoOfItsUpdate) {
    const auto work = save("Work");
    // Saving with the ID of an existing setup replaces it, and the version before it is kept for
    // one undo.
    ASSERT_TRUE(library().saveSetup("Work", work.id));
    ASSERT_TRUE(library().setupUpdateToUndo());

    library().removeSetup(work.id);
    EXPECT_TRUE(library().setups().empty());
    EXPECT_FALSE(library().currentSetupID());
    EXPECT_FALSE(CurrentSetupSelection::storedID(defaults));
    EXPECT_FALSE(library().previousSetupComposition());
    EXPECT_EQ(status.lastStatus(), "Setup deleted. Your windows are unchanged.");

    const auto desk = save("Desk");
    // Taken after "Desk" is saved, so that the two removals below are measured alone: one with an
    // ID that is gone, one while work runs.
    const auto writes = store.writes;
    library().removeSetup(work.id);
    status.beginWork();
    library().removeSetup(desk.id);
    EXPECT_EQ(store.writes, writes) << "a setup that is gone, or a busy app, writes nothing";
}

// MARK: rename and app opening

TEST_F(SetupLibraryFixture, RenamingTakesTheTrimmedNameOrSaysWhyNot) {
    const auto work = save("Work");
    save("Desk");
    struct Case {
        std::string name;
        std::optional<std::string> refusal;
        std::string stored;
    };
    // The cases build on each other: stored is the name after each one, so a refused name leaves
    // the one before. "OFFICE" is accepted although it differs from "Office" only in case, because
    // a setup does not clash with itself. "desk" clashes with the other setup.
    const Case cases[] = {
        {"  Office  ", std::nullopt, "Office"},
        {"OFFICE", std::nullopt, "OFFICE"},
        {"   ", "Give your setup a name.", "OFFICE"},
        {"desk", "A setup with that name already exists. Choose another name.", "OFFICE"},
    };
    for (const auto& example : cases) {
        const auto renamed = library().renameSetup(work.id, example.name);
        EXPECT_EQ(renamed ? std::nullopt : std::optional(renamed.error()), example.refusal)
            << example.name;
        EXPECT_EQ(store.stored.find(work.id)->name, example.stored) << example.name;
    }
    // Still the message of the last rename that worked, so the two refusals did not touch the
    // status.
    EXPECT_EQ(status.lastStatus(), "Setup renamed.");

    status.beginWork();
    EXPECT_EQ(library().renameSetup(work.id, "Later").error(),
              "Your setups cannot be changed right now. Try again when the current operation "
              "finishes.");
}

TEST_F(SetupLibraryFixture, TheAppOpeningChoiceIsStoredOrTheOldOneStays) {
    const auto work = save("Work");
    library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);
    EXPECT_EQ(store.stored.find(work.id)->appOpeningPolicy, AppOpeningPolicy::never);

    store.writesFail = true;
    library().setAppOpeningPolicy(AppOpeningPolicy::always, work.id);
    // The library's list is checked here and not the file: the choice must not change in memory
    // when the write fails.
    EXPECT_EQ(library().setups().find(work.id)->appOpeningPolicy, AppOpeningPolicy::never);
    EXPECT_EQ(status.lastError(), "Could not save this setup’s restore preference. Your previous "
                                  "choice is unchanged. Try again.");
}

// MARK: update and undo

TEST_F(SetupLibraryFixture, AnUpdateIsPreparedConfirmedAndUndoneOnce) {
    const auto work = save("Work");
    const auto request = openUpdate(work);
    EXPECT_EQ(request.mode, SetupEditorRequest::Mode::update);

    // Terminal is gone by the time of the update, so the setup goes from two windows to one.
    host.live.assignments.pop_back();
    // Takes the capture that the editor previews. Nothing is stored until the confirmation, which
    // compares the windows with this capture.
    library().prepareSetupUpdate(request);
    EXPECT_EQ(library().setupUpdateCapture().value_or(SetupCapture{}).assignments,
              host.live.assignments);
    EXPECT_TRUE(library().setupUpdatePreview());
    EXPECT_FALSE(library().setupUpdateError());

    ASSERT_TRUE(library().confirmSetupUpdate(request));
    EXPECT_EQ(library().setups().find(work.id)->assignments.size(), 1u);
    EXPECT_EQ(library().menuBarNotice(), "Updated Work · 1 windows")
        << "the plural stands for every count";
    EXPECT_EQ(host.updatesSavedOrUndone, 1);
    EXPECT_EQ(library().setupUpdateToUndo()->id, work.id);
    EXPECT_EQ(host.saves.back(), (StandInHost::Save{true, 1, 1}));

    library().closeSetupEditor();
    ASSERT_TRUE(library().undoSetupUpdate());
    // The undo brings both windows back, in the file too.
    EXPECT_EQ(store.stored.find(work.id)->assignments, work.assignments);
    EXPECT_EQ(library().menuBarNotice(), "Update undone for Work.");
    EXPECT_EQ(status.activity().front().title, "Update undone for Work.");
    EXPECT_FALSE(library().setupUpdateToUndo());
    EXPECT_FALSE(library().undoSetupUpdate()) << "an update is undone once";
}

TEST_F(SetupLibraryFixture, AnUpdateWaitsForAFullReadingAndAWindow) {
    const auto work = save("Work");
    const auto request = openUpdate(work);

    // One app whose windows could not be verified is enough to make the reading partial. No
    // capture is kept, since an update from it could lose windows.
    host.reading.inventory.unverifiedApps = {"Browser"};
    library().prepareSetupUpdate(request);
    EXPECT_EQ(library().setupUpdateError(),
              "Could not read all app windows. Check window access and try again.");
    EXPECT_FALSE(library().setupUpdateCapture());
    // The refusal comes with an empty sentence, because the reason already stands in
    // setupUpdateError().
    EXPECT_FALSE(library().confirmSetupUpdate(request).error()) << "the editor says why";

    host.reading = {};
    host.live.assignments.clear();
    library().prepareSetupUpdate(request);
    EXPECT_EQ(library().setupUpdateError(), "Open an app window before updating this setup.");
    // Here the reading was complete and simply found no windows, so the empty capture is kept next
    // to the error.
    EXPECT_TRUE(library().setupUpdateCapture());
}

TEST_F(SetupLibraryFixture, AnUpdateMovedMeanwhileIsShownAgainAndNotSaved) {
    const auto work = save("Work");
    const auto request = openUpdate(work);
    library().prepareSetupUpdate(request);
    // Moves one window to the second Desktop after the preview was taken. The confirmation reads
    // the windows again, notices the difference, puts the new capture in the preview and leaves
    // the setup as it was.
    host.live.assignments[0].desktopIndex = 2;

    const auto refused = library().confirmSetupUpdate(request);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "The window layout changed. Review the refreshed preview, then update.");
    EXPECT_EQ(library().setupUpdateCapture().value_or(SetupCapture{}).assignments,
              host.live.assignments);
    EXPECT_EQ(library().setups().find(work.id)->assignments, work.assignments);
}

TEST_F(SetupLibraryFixture, OnlyTheOpenEditorsUpdateIsConfirmedAndNothingInTheWay) {
    const auto work = save("Work");
    const auto request = openUpdate(work);
    library().prepareSetupUpdate(request);
    struct Case {
        const char* name;
        std::function<void(LibraryWorld&)> arrange;
    };
    const Case inTheWay[] = {
        {"busy", [](auto& f) { f.status.beginWork(); }},
        {"the guide", [](auto& f) { f.host.around.guidePresented = true; }},
        {"a review", [](auto& f) { f.host.around.reviewOpen = true; }},
        {"the window-access help", [](auto& f) { f.host.around.windowAccessHelpShown = true; }},
    };
    for (const auto& example : inTheWay) {
        example.arrange(*this);
        const auto refused = library().confirmSetupUpdate(request);
        ASSERT_FALSE(refused) << example.name;
        EXPECT_FALSE(refused.error()) << example.name;
        EXPECT_FALSE(library().canUpdateSetupFromMenu()) << example.name;
        // The cases share this world, so the obstacle is cleared after each. Otherwise the next
        // case would be refused for the wrong reason.
        status.endWork();
        host.around = {};
    }
    // Equal to the open request except for its ID, which is enough for the confirmation to be
    // refused.
    auto another = request;
    another.id = UUID::random();
    EXPECT_FALSE(library().confirmSetupUpdate(another).error());
    EXPECT_EQ(host.saves.size(), 1u) << "only the first save";
    EXPECT_TRUE(library().canUpdateSetupFromMenu() == false) << "the editor itself is open";
}

TEST_F(SetupLibraryFixture, AnUpdateOfASetupThatIsGoneIsRefused) {
    EXPECT_FALSE(library().requestSetupUpdate(UUID::random()));
    EXPECT_EQ(status.lastError(),
              "This setup is no longer available. Choose another setup to update.");
    EXPECT_FALSE(library().setupEditor());
}

// The update state belongs to one editor request: the same request keeps it, another (or none)
// drops it.
TEST_F(SetupLibraryFixture, TheUpdateStateBelongsToOneEditorRequest) {
    const auto request = openUpdate(save("Work"));
    // Without windows, preparing leaves both a capture and an error, so one step fills the two
    // parts of the state that are checked below.
    host.live.assignments.clear();
    library().prepareSetupUpdate(request);
    ASSERT_TRUE(library().setupUpdateCapture());

    // Changes the content but not the ID, and it is the ID that makes it the same request.
    auto renamed = request;
    renamed.setup->name = "Desk";
    library().openSetupEditor(renamed);
    EXPECT_TRUE(library().setupUpdateCapture()) << "the same request keeps its capture";
    EXPECT_TRUE(library().setupUpdateError());

    library().openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::update});
    EXPECT_FALSE(library().setupUpdateCapture());
    EXPECT_FALSE(library().setupUpdateError());

    library().openSetupEditor(request);
    // Fills the state once more. Without this the check after closing would find it empty whatever
    // closing does.
    library().prepareSetupUpdate(request);
    library().closeSetupEditor();
    EXPECT_FALSE(library().setupUpdateCapture()) << "closing the editor clears it";
}

// A sheet that closes after a newer request took its place closes only its own request.
TEST_F(SetupLibraryFixture, ClosingAnEditorThatWasReplacedLeavesTheNewOneOpen) {
    // The two requests have the same mode and differ in their ID, which is what closeSetupEditor
    // compares.
    const SetupEditorRequest first{.mode = SetupEditorRequest::Mode::create};
    const SetupEditorRequest second{.mode = SetupEditorRequest::Mode::create};
    library().openSetupEditor(first);
    library().openSetupEditor(second);
    library().closeSetupEditor(first.id);
    ASSERT_TRUE(library().setupEditor());
    EXPECT_EQ(library().setupEditor()->id, second.id);

    library().closeSetupEditor(second.id);
    EXPECT_FALSE(library().setupEditor());
}

// MARK: the current setup and its changes

TEST_F(SetupLibraryFixture, TheCurrentSetupIsStoredOnEveryAssignment) {
    const auto work = save("Work");
    EXPECT_EQ(CurrentSetupSelection::storedID(defaults), work.id);

    (void)defaults.remove("currentSetupID");
    // Gives the tracker something to lose, so that the check below can show that restoring the
    // same setup keeps it.
    changeTheLayout();
    ASSERT_TRUE(library().currentSetupHasChanges());
    // Attached only now, so the change made by the save is not counted.
    QSignalSpy changed(&library(), &SetupLibrary::currentSetupIDChanged);
    library().setupRestored(work.id);
    EXPECT_EQ(CurrentSetupSelection::storedID(defaults), work.id) << "written again";
    EXPECT_EQ(changed.count(), 0) << "an equal value notifies nobody";
    EXPECT_TRUE(library().currentSetupHasChanges()) << "and keeps the tracker";

    const auto desk = save("Desk");
    EXPECT_EQ(library().setupChangeTracker(), SetupChangeTracker{}) << "another setup starts over";
    library().removeSetup(desk.id);
    // Removing the current setup takes its key out of the defaults as well.
    EXPECT_FALSE(defaults.text("currentSetupID"));
}

TEST_F(SetupLibraryFixture, AChangeIsReportedAfterTwoReadingsAndEndsTheLastNotice) {
    const auto work = save("Work");
    ASSERT_TRUE(library().saveSetup("Work", work.id));
    library().closeSetupEditor();
    ASSERT_TRUE(library().undoSetupUpdate());
    ASSERT_TRUE(library().menuBarNotice());
    const auto updatesSavedOrUndone = host.updatesSavedOrUndone;
    // Undoing makes a reading of its own, the first of the two that are needed. One refresh
    // afterwards is therefore enough to report the change.
    EXPECT_EQ(library().setupChangeTracker().comparison(), SetupComparison::changed)
        << "the undo compares at once";
    EXPECT_FALSE(library().currentSetupHasChanges()) << "one reading may catch a move halfway";

    library().refreshSetupChanges();
    EXPECT_TRUE(library().currentSetupHasChanges());
    EXPECT_FALSE(library().menuBarNotice());
    EXPECT_EQ(host.updatesSavedOrUndone, updatesSavedOrUndone)
        << "a change of the layout leaves the last restore's result alone";

    // A layout that cannot be read takes back the verdict of the readings before it, rather than
    // leaving an old one standing.
    host.layout.reset();
    library().refreshSetupChanges();
    EXPECT_FALSE(library().currentSetupHasChanges()) << "windows that cannot be read: no judgement";
}

TEST_F(SetupLibraryFixture, ATrackerOfAnotherSetupSaysNothingAboutTheCurrentOne) {
    const auto work = SavedSetup::created("Work", {liveWindow(1, "Editor")}, Date{});
    // Stored directly and not through a save, so no current setup was chosen. With a single setup
    // in the list, that one counts as current.
    store.stored = SetupList{work};
    changeTheLayout();
    ASSERT_TRUE(library().currentSetupHasChanges()) << "none chosen: the only setup is current";

    // A second setup arrives without a check in between: no setup is current any more.
    ASSERT_TRUE(library().persistSetups(
        library().setups().appending(SavedSetup::created("Home", {}, Date{}))));
    // The tracker still holds its verdict on "Work". The library reports changes only when the
    // tracker's setup is the current one, and with two setups and none chosen there is none.
    EXPECT_TRUE(library().setupChangeTracker().hasChanges());
    EXPECT_FALSE(library().currentSetupHasChanges());
}

TEST_F(SetupLibraryFixture, NothingIsJudgedWhileSomethingIsInTheWay) {
    save("Work");
    struct Case {
        const char* name;
        std::function<void(LibraryWorld&)> arrange;
        int outOfSight; // Home's overview emptied
    };
    const Case cases[] = {
        {"busy", [](auto& f) { f.status.beginWork(); }, 0},
        {"the guide", [](auto& f) { f.host.around.guidePresented = true; }, 0},
        {"the editor",
         [](auto& f) {
             f.library().openSetupEditor(
                 SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
         },
         0},
        {"a review", [](auto& f) { f.host.around.reviewOpen = true; }, 0},
        {"the window-access help", [](auto& f) { f.host.around.windowAccessHelpShown = true; }, 0},
        {"no window access now", [](auto& f) { f.host.seesWindows = false; }, 1},
    };
    for (const auto& example : cases) {
        // Builds a verdict first in each case. An empty tracker after the refresh then shows that
        // the obstacle cleared it.
        changeTheLayout();
        ASSERT_TRUE(library().currentSetupHasChanges()) << example.name;
        example.arrange(*this);
        library().refreshSetupChanges();
        EXPECT_EQ(library().setupChangeTracker(), SetupChangeTracker{}) << example.name;
        EXPECT_EQ(host.outOfSight, example.outOfSight) << example.name;
        status.endWork();
        // Resets the obstacle, the window access and the outOfSight count in one go, so each case
        // counts from zero. The object is assigned in place, so the library goes on talking to the
        // same host.
        host = StandInHost{};
        library().closeSetupEditor();
    }
}

TEST_F(SetupLibraryFixture, TheMonitorChecksEveryThreeSecondsUntilTheLibraryIsGone) {
    save("Work");
    library().startSetupChangeMonitoring();
    clock.advance(platform::seconds(2.9));
    // Neither the save nor the start of the monitor compares anything; the first check comes when
    // three seconds are full.
    EXPECT_EQ(library().setupChangeTracker().comparison(), std::nullopt);
    clock.advance(platform::seconds(0.1));
    EXPECT_EQ(library().setupChangeTracker().comparison(), SetupComparison::changed);
    // The second check, at six seconds, is the second changed reading in a row and so reports the
    // change.
    clock.advance(platform::seconds(3));
    EXPECT_TRUE(library().currentSetupHasChanges());

    made.reset();
    // Long enough for the poll to wake up once more, find the library gone and set no further
    // timer.
    clock.advance(platform::seconds(6));
    EXPECT_FALSE(clock.hasPendingTimers()) << "the poll ends at its first wake-up after";
}

} // namespace
} // namespace wynfold
