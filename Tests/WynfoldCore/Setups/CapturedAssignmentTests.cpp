// A captured window keeps its app and identity from the reading of the windows and its place
// from the snapshot taken for the save.
#include "WynfoldCore/Setups/CapturedAssignment.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// The two inputs disagree on title and frame, so the expected record shows which of them supplied
// each of these.
TEST(CapturedAssignment, EachFieldComesFromTheReadingOrTheSnapshot) {
    // The spaces around the title are there to be trimmed: the saved title is "notes.txt". The
    // frame at 0, 0 must not reach the result.
    const AppWindow read{.id = 101,
                         .pid = 40,
                         .bundleID = "org.example.Editor",
                         .appName = "Editor",
                         .title = "  notes.txt ",
                         .launchDate = Date{500},
                         .frame = Rect::make(0, 0, 400, 300),
                         .identity = SavedWindowIdentity{.document = "file:///notes.txt"}};
    // Starting from a copy keeps id and pid equal, as for one live window that was moved and
    // retitled between the reading and the snapshot.
    auto moved = read;
    // This later title must not be saved; the one from the reading wins.
    moved.title = "todo.txt";
    moved.frame = Rect::make(120, 80, 640, 480);
    // The Desktop's id, index and uuid and the display's session id each land in a field of their
    // own, so they all have different values here.
    const WindowSnapshot snapshot{
        .window = moved,
        .desktop = {.id = 7, .displayID = "SCREEN-B", .index = 2, .uuid = "DESKTOP-7"},
        .display = {.id = "SCREEN-B",
                    .frame = Rect::make(0, 0, 1920, 1080),
                    .usableFrame = Rect::make(0, 32, 1920, 1048),
                    .sessionID = "SESSION-1"}};

    // The size 640 by 480 is the snapshot frame's own size, stored beside the placement, which
    // pairs that frame with the display's usable area.
    EXPECT_EQ(
        capturedAssignment(read, snapshot),
        (SavedAssignment{.id = 101,
                         .pid = 40,
                         .bundleID = "org.example.Editor",
                         .appName = "Editor",
                         .launchDate = Date{500},
                         .displayID = "SCREEN-B",
                         .desktopIndex = 2,
                         .desktopID = 7,
                         .desktopUUID = "DESKTOP-7",
                         .desktopSessionID = "SESSION-1",
                         .windowSize = Size{640, 480},
                         .windowPlacement =
                             SavedWindowPlacement{.frame = Rect::make(120, 80, 640, 480),
                                                  .usableFrame = Rect::make(0, 32, 1920, 1048)},
                         .windowTitle = "notes.txt",
                         .windowIdentity = SavedWindowIdentity{.document = "file:///notes.txt"}}));
}

} // namespace
} // namespace wynfold
