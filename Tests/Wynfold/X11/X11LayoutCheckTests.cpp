// The check that compares the live windows with the current setup every few seconds, on a real X
// server: while nothing changes, a check reads no window again and asks the server nothing, however
// many windows there are; a window another client moves is read at the next check, and two
// checks later the setup differs.
#include "X11RestoreWorld.h"

namespace wynfold::testing {
namespace {

struct X11LayoutCheck : X11RestoreWorld {};

TEST_F(X11LayoutCheck, ReadsTheWindowsAgainOnlyWhenTheDesktopChanged) {
    const auto client =
        session->openClient({"--title", "Notes", "--geometry", "500x400+100+120", "--window",
                             "--title", "Mail", "--geometry", "600x420+1400+300"});
    ASSERT_TRUE(client);
    ASSERT_EQ(client->windows.size(), 2u);
    const auto notes = client->windows[0];
    ASSERT_TRUE(X11Session::waitUntil([&] { return observe(client->windows).size() == 2; }));
    startModel();
    ASSERT_TRUE(model->library().saveSetup("Desk"));
    auto& library = model->library();
    library.refreshSetupChanges();
    ASSERT_FALSE(library.currentSetupHasChanges());

    const auto inventories = model->engine().inventoriesTaken();
    const auto traffic = backend->traffic();
    for (int check = 0; check < 3; ++check)
        library.refreshSetupChanges();
    EXPECT_EQ(model->engine().inventoriesTaken(), inventories) << "a window was read again";
    // The one request counted is the counter's own probe.
    EXPECT_LE(backend->traffic().requests, traffic.requests + 1) << "the server was asked";
    EXPECT_EQ(backend->traffic().roundTrips, traffic.roundTrips);
    EXPECT_FALSE(library.currentSetupHasChanges());

    // Another client moves a window: the next checks read it and judge the layout changed.
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(notes), "-e", "0,300,200,-1,-1"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto frame = session->frame(notes);
        return frame && (*frame)[0] == 300;
    }));
    EXPECT_TRUE(X11Session::waitUntil([&] {
        library.refreshSetupChanges();
        return library.currentSetupHasChanges();
    })) << "the move was not seen";
    EXPECT_GT(model->engine().inventoriesTaken(), inventories);
}

} // namespace
} // namespace wynfold::testing
