// How the X11 backend presents EWMH workspaces as Desktops: every monitor lists every workspace
// with Desktop ids of its own, ids kept in the root window's record survive removals in the
// middle, and a window is on the Desktop of its workspace on the monitor holding its centre.
#include "Platform/X11/X11DesktopLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace wynfold::platform::x11 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The session name most calls here pass, so that the records count as belonging to one session;
// the test that restarts the window manager passes another.
const std::string session = "BOOT:1234:1700000000.00";

// UUIDs handed out in order, so that tests can tell them apart.
struct UUIDs {
    // Starts at 1, so the first UUID handed out ends in 000000000001.
    int next = 1;
    std::string operator()() {
        // Room for the 36 characters of a UUID and the terminating null.
        char text[37];
        std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", next++);
        return text;
    }
};

// Keeps the order of the record, so ElementsAre checks which workspace stands where as well as
// which ids exist.
std::vector<std::uint32_t> ids(const X11DesktopRecord& record) {
    std::vector<std::uint32_t> found;
    for (const auto& workspace : record.workspaces)
        found.push_back(workspace.id);
    return found;
}

TEST(X11DesktopRecord, FollowsTheWorkspacesOfItsSession) {
    UUIDs uuids;
    // With no earlier record the ids start at 1. The number 100 is the time of the call, on the
    // same scale as a removal's requestedAt. std::ref passes this very counter, so later calls go
    // on from it and don't hand out the same UUIDs from a copy.
    const auto four = X11DesktopRecord::reconciled(std::nullopt, session, 4, 100, std::ref(uuids));
    EXPECT_THAT(ids(four), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(X11DesktopRecord::decode(four.encoded()), four);

    const auto added = X11DesktopRecord::reconciled(four, session, 5, 100, std::ref(uuids));
    EXPECT_THAT(ids(added), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(added.workspaces[0], four.workspaces[0]) << "existing workspaces keep their UUIDs";
    // The shortened record is only looked at, not kept: `added` still has five workspaces for the
    // next check.
    EXPECT_THAT(ids(X11DesktopRecord::reconciled(added, session, 3, 100, std::ref(uuids))),
                ElementsAre(1, 2, 3))
        << "workspaces dropped by others are taken from the end";
    // The new ids go on from where the old record stopped: ids 1 to 5 were given out, so two
    // workspaces get 6 and 7. An id from the old session thus never names a workspace of the new
    // one.
    EXPECT_THAT(ids(X11DesktopRecord::reconciled(added, "BOOT:999:1.00", 2, 100, std::ref(uuids))),
                ElementsAre(6, 7))
        << "a restarted window manager starts a new session with new ids";

    // A well-formed UUID, so that the entries using it are refused for their numbers alone. Cut to
    // 32 bits, 4294967297 would become 1 and 4294967296 would become 0, both of which look valid.
    // The last two entries repeat a key and carry bytes after the end of the JSON.
    const std::string uuid = "00000000-0000-4000-8000-000000000001";
    // Any program may write the root property: ids that do not fit are refused, never cut.
    for (const std::string& malformed : std::vector<std::string>{
             "", "[]", R"({"session":"s","nextID":2,"workspaces":[{"id":5,"uuid":"x"}]})",
             R"({"session":"s","nextID":9,"workspaces":[{"id":5,"uuid":"not a uuid"}]})",
             R"({"session":"s","nextID":4294967297,"workspaces":[]})",
             R"({"session":"s","nextID":4294967298,"workspaces":[{"id":4294967297,"uuid":")" +
                 uuid + R"("}]})",
             R"({"session":"s","nextID":2,"workspaces":[{"id":1,"uuid":")" + uuid +
                 R"("}],"removal":{"index":0,"fromCount":4294967296,"requestedAt":1,)"
                 R"("movedWindows":[],"shownWorkspace":0}})",
             R"({"session":"s","nextID":2,"workspaces":[{"id":1,"uuid":")" + uuid +
                 R"("}],"removal":{"index":0,"fromCount":2,"requestedAt":1,)"
                 R"("movedWindows":[[4294967296,1]],"shownWorkspace":0}})",
             R"({"session":"s","session":"t","nextID":1,"workspaces":[]})",
             R"({"session":"s","nextID":1,"workspaces":[]})" + std::string(1, '\0') + "x"})
        EXPECT_FALSE(X11DesktopRecord::decode(malformed)) << malformed;
    EXPECT_TRUE(X11DesktopRecord::decode(R"({"session":"s","nextID":4294967295,"workspaces":[]})"))
        << "the largest id that fits";
}

TEST(X11DesktopRecord, ARecordThatDoesNotFitItsWorkspacesIsRefusedAndRebuilt) {
    // Builds the JSON of one workspace; its id and UUID are set apart so that either can be
    // repeated alone.
    const auto workspace = [](int id, int uuid) {
        char text[96];
        std::snprintf(text, sizeof text, R"({"id":%d,"uuid":"00000000-0000-4000-8000-%012d"})", id,
                      uuid);
        return std::string(text);
    };
    // nextID is 9, above every id used here, so it is never the reason for a refusal. A removal
    // brings its own leading comma, which lets the default be an empty string.
    const auto record = [&](const std::string& workspaces, const std::string& removal = "") {
        return R"({"session":"s","nextID":9,"workspaces":[)" + workspaces + "]" + removal + "}";
    };
    const auto three = workspace(1, 1) + "," + workspace(2, 2) + "," + workspace(3, 3);
    // `shown` and `movedTo` are workspace indexes counted after the removal, while `index` and
    // `fromCount` are counted before it.
    const auto removal = [](int index, int fromCount, int shown, int movedTo) {
        return R"(,"removal":{"index":)" + std::to_string(index) + R"(,"fromCount":)" +
               std::to_string(fromCount) + R"(,"requestedAt":1,"movedWindows":[[4194307,)" +
               std::to_string(movedTo) + R"(]],"shownWorkspace":)" + std::to_string(shown) + "}";
    };
    // Taking index 1 out of three workspaces leaves indexes 0 and 1, so showing 1 and moving a
    // window to 1 both fit. This proves the helpers build a readable record; the removals of
    // `three` below each change one number of it.
    ASSERT_TRUE(X11DesktopRecord::decode(record(three, removal(1, 3, 1, 1)))) << "one that fits";
    for (const auto& poisoned : {
             record(workspace(1, 1) + "," + workspace(1, 2)), // one id for two workspaces
             record(workspace(1, 1) + "," + workspace(2, 1)), // one UUID for two
             record(three, removal(1, 4, 1, 1)),              // asked of another count
             record(three, removal(1, 3, 2, 1)),              // shows a workspace gone after it
             record(three, removal(1, 3, 1, 2)),              // moves a window there
             record(workspace(1, 1), removal(0, 1, 0, 0)),    // removes the only workspace
         })
        EXPECT_FALSE(X11DesktopRecord::decode(poisoned)) << poisoned;

    UUIDs uuids;
    // One workspace exists and four are wanted, so three new ids are needed: 4294967294 and
    // 4294967295 still fit, but the third would wrap to 0. The rebuilt record therefore gives up
    // id 7 as well.
    const X11DesktopRecord exhausted{session, 4294967294u, {{7, uuids()}}};
    const auto rebuilt = X11DesktopRecord::reconciled(exhausted, session, 4, 100, std::ref(uuids));
    EXPECT_THAT(ids(rebuilt), ElementsAre(1, 2, 3, 4))
        << "ids that would run past the largest start afresh, never wrap into ones in use";
}

TEST(X11DesktopRecord, APendingRemovalTakesOutItsWorkspaceOnceTheWindowManagerDroppedOne) {
    UUIDs uuids;
    auto record = X11DesktopRecord::reconciled(std::nullopt, session, 4, 100, std::ref(uuids));
    // Index 1 of 4 workspaces is to go, asked for at time 100; window 0x400003 ends up on
    // workspace 1 and workspace 0 is shown afterwards, both counted without the removed one.
    record.removal = X11PendingRemoval{1, 4, 100, {{0x400003, 1}}, 0};
    EXPECT_EQ(X11DesktopRecord::decode(record.encoded()), record);
    // The workspace is hidden as soon as its removal is pending, though the record still holds all
    // four.
    EXPECT_EQ(record.visibleWorkspaces().size(), 3u);

    const auto waiting = X11DesktopRecord::reconciled(record, session, 4, 102, std::ref(uuids));
    EXPECT_EQ(waiting, record) << "the window manager has not dropped the workspace yet";
    // The count fell from 4 to 3, which carries the removal out: id 2 at index 1 goes, where a
    // drop without a pending removal would have cost id 4.
    const auto done = X11DesktopRecord::reconciled(record, session, 3, 102, std::ref(uuids));
    EXPECT_THAT(ids(done), ElementsAre(1, 3, 4));
    EXPECT_FALSE(done.removal);
    // Two time units after the request the removal was still waited for; after six, with the count
    // still 4, it is dropped and its workspace stays.
    const auto givenUp = X11DesktopRecord::reconciled(record, session, 4, 106, std::ref(uuids));
    EXPECT_THAT(ids(givenUp), ElementsAre(1, 2, 3, 4)) << "a removal never carried out lapses";
    EXPECT_FALSE(givenUp.removal);
}

// Two monitors side by side and four workspaces, the second one showing.
struct TwoMonitors : ::testing::Test {
    TwoMonitors() {
        state.monitors = {
            {.screenNumber = 1,
             .uuid = "11111111-1111-5111-8111-111111111111",
             .frame = Rect::make(0, 0, 1280, 1024),
             .isPrimary = true},
            {.screenNumber = 2,
             .uuid = "22222222-2222-5222-8222-222222222222",
             .frame = Rect::make(1280, 0, 1024, 768)},
        };
        state.workspaceCount = 4;
        // Workspaces count from 0, so 1 is the second.
        state.currentWorkspace = 1;
        record = X11DesktopRecord::reconciled(std::nullopt, session, 4, 100, std::ref(uuids));
        // Growing past the reserved room would move the windows and leave those references
        // dangling, so a test that adds more than eight must raise this.
        state.windows.reserve(8); // tests hold references to the windows they add
    }

    X11ClientWindow& add(std::uint32_t id, Rect frame, std::uint32_t workspace) {
        state.windows.push_back({.id = id, .workspace = workspace, .frame = frame});
        return state.windows.back();
    }

    // Lists the spaces in the layout's order, including those of fullscreen windows.
    std::vector<std::uint64_t> desktopIDs(const X11DesktopLayout& layout, std::uint32_t screen) {
        std::vector<std::uint64_t> found;
        for (const auto& space : layout.spaces(screen))
            found.push_back(space.id);
        return found;
    }

    UUIDs uuids;
    X11DesktopState state;
    X11DesktopRecord record;
};

TEST_F(TwoMonitors, EveryMonitorListsEveryWorkspaceWithSpaceIDsOfItsOwn) {
    const X11DesktopLayout layout(state, record);
    const auto left = desktopIDs(layout, 1), right = desktopIDs(layout, 2);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    // The set drops duplicates, so a size of 8 shows that no id is shared within a monitor or
    // between the two.
    std::set<std::uint64_t> all(left.begin(), left.end());
    all.insert(right.begin(), right.end());
    EXPECT_EQ(all.size(), 8u);
    // A double holds every whole number up to 2^53 exactly.
    for (const auto id : all)
        EXPECT_LT(id, std::uint64_t{1} << 53) << "ids survive any numeric conversion";
    EXPECT_NE(layout.spaces(1)[0].uuid, layout.spaces(2)[0].uuid);
    EXPECT_EQ(layout.currentSpace(1), left[1]);
    EXPECT_EQ(layout.currentSpace(2), right[1]);
    EXPECT_EQ(X11DesktopLayout(state, record).spaces(2)[3].uuid, layout.spaces(2)[3].uuid)
        << "the same workspace on the same monitor keeps its UUID";
}

TEST_F(TwoMonitors, AWindowIsOnItsWorkspaceOfTheMonitorHoldingItsCentre) {
    // It covers 1000 to 1600, and 1000 + 600 / 2 = 1300 lies past the left monitor's edge at 1280,
    // so it belongs to the right one.
    const auto& straddling = add(10, Rect::make(1000, 100, 600, 400), 2); // centre x 1300
    const auto& sticky = add(11, Rect::make(100, 100, 400, 300), allWorkspaces);
    // `add` takes a plain number, so the workspace is cleared afterwards to get a window that has
    // none.
    const auto& unplaced = add(12, Rect::make(100, 100, 400, 300), 0);
    state.windows.back().workspace.reset();
    // On workspace 1, which is showing, so only its being hidden can keep it off screen.
    const auto& minimized = add(13, Rect::make(100, 100, 400, 300), 1);
    state.windows.back().isHidden = true;
    const X11DesktopLayout layout(state, record);
    const auto left = desktopIDs(layout, 1), right = desktopIDs(layout, 2);

    EXPECT_THAT(layout.spacesOf(straddling), ElementsAre(right[2]));
    // A window on all workspaces is still listed for one monitor only, the left one that holds its
    // centre.
    EXPECT_THAT(layout.spacesOf(sticky), ElementsAre(left[0], left[1], left[2], left[3]));
    EXPECT_THAT(layout.spacesOf(unplaced), IsEmpty());
    EXPECT_THAT(layout.spacesOf(minimized), ElementsAre(left[1]));
    EXPECT_FALSE(layout.isOnScreen(minimized));
    EXPECT_FALSE(layout.isOnScreen(straddling)) << "workspace 2 is not showing";
    EXPECT_TRUE(layout.isOnScreen(sticky));
}

TEST_F(TwoMonitors, AFullscreenWindowHasASpaceOfItsOwnAfterItsWorkspace) {
    // Fills the right monitor on workspace 0, so its space comes second there, at index 1, and the
    // other three workspaces move up by one.
    auto& film = add(20, Rect::make(1280, 0, 1024, 768), 0);
    film.isFullscreen = true;
    const X11DesktopLayout layout(state, record);
    const auto& right = layout.spaces(2);
    ASSERT_EQ(right.size(), 5u);
    EXPECT_TRUE(right[0].isDesktop());
    EXPECT_EQ(right[1].fullscreenWindow, 20u);
    EXPECT_THAT(layout.spacesOf(film), ElementsAre(right[1].id));
    EXPECT_EQ(layout.spaces(1).size(), 4u);
}

TEST_F(TwoMonitors, RemovingAWorkspaceInTheMiddleKeepsTheLaterWorkspacesIDs) {
    const auto before = X11DesktopLayout(state, record).spaces(2);
    auto& later = add(30, Rect::make(1400, 100, 400, 300), 3);
    // The window manager has not yet moved the window down nor dropped the last workspace.
    record.removal = X11PendingRemoval{1, 4, 100, {{30, 2}}, 0};
    const X11DesktopLayout pending(state, record);
    ASSERT_EQ(pending.workspaceCount(), 3u);
    // The record sends window 30 to index 2 of the remaining workspaces 0, 2 and 3, which is the
    // old index 3, although the window itself still says 3.
    EXPECT_THAT(pending.spacesOf(later), ElementsAre(before[3].id));
    // The state still shows workspace 1, the one being removed, so the answer comes from the
    // removal's shownWorkspace, 0.
    EXPECT_EQ(pending.currentSpace(2), before[0].id);

    // Now it has.
    later.workspace = 2;
    state.workspaceCount = 3;
    state.currentWorkspace = 0;
    // The count is now 3, so the pending removal takes out index 1 and later ids stay as they
    // were.
    record = X11DesktopRecord::reconciled(record, session, 3, 101, std::ref(uuids));
    const X11DesktopLayout done(state, record);
    EXPECT_THAT(desktopIDs(done, 2), ElementsAre(before[0].id, before[2].id, before[3].id));
    EXPECT_THAT(done.spacesOf(later), ElementsAre(before[3].id));
}

} // namespace
} // namespace wynfold::platform::x11
