// What a faulty or hostile client (or window manager) writes into properties reaches the backend
// bounded: too-long lists and texts are refused whole, counts are capped, text that is not
// UTF-8 is repaired, and values of the wrong shape are left out. Runs under AddressSanitizer in
// the test build, so a read past a reply or an allocation without bound stops it.
#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11StateReader.h"
#include "X11EndToEnd.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace wynfold::platform::x11 {
namespace {

struct X11HostileInput : X11EndToEnd {
    void SetUp() override {
        X11EndToEnd::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The hostile client and the reader each have a connection of their own.
        hostile = X11Connection::open(session->display());
        reader = X11Connection::open(session->display());
        ASSERT_TRUE(hostile && reader);
    }

    xcb_atom_t atom(const char* name) {
        auto* c = hostile->get();
        auto* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const auto found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    }

    // Writes a property as any client may, and waits until the server has carried it out.
    void write(xcb_window_t window, const char* property, xcb_atom_t type, std::uint8_t format,
               const void* data, std::uint32_t count) {
        auto* c = hostile->get();
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(property), type, format, count,
                            data);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    void writeCardinals(xcb_window_t window, const char* property,
                        const std::vector<std::uint32_t>& values,
                        xcb_atom_t type = XCB_ATOM_CARDINAL) {
        write(window, property, type, 32, values.data(), static_cast<std::uint32_t>(values.size()));
    }
    void writeText(xcb_window_t window, const char* property, const std::string& text) {
        write(window, property, atom("UTF8_STRING"), 8, text.data(),
              static_cast<std::uint32_t>(text.size()));
    }

    X11DesktopState read() { return X11StateReader(*reader).read(); }

    const X11ClientWindow* windowOf(const X11DesktopState& state, std::uint32_t id) {
        for (const auto& window : state.windows)
            if (window.id == id)
                return &window;
        return nullptr;
    }

    std::unique_ptr<X11Connection> hostile;
    std::unique_ptr<X11Connection> reader;
};

TEST_F(X11HostileInput, AClientListLongerThanAnyDesktopIsRefusedWhole) {
    const auto client = session->openClient({"--title", "Notes"});
    ASSERT_TRUE(client);
    const auto root = hostile->root();
    std::vector<std::uint32_t> windows(100'000);
    for (std::uint32_t index = 0; index < windows.size(); ++index)
        windows[index] = 0x7000000 + index;
    // Among the part a cut list would keep.
    windows[0] = client->windows[0];

    writeCardinals(root, "_NET_CLIENT_LIST_STACKING", windows, XCB_ATOM_WINDOW);
    EXPECT_TRUE(read().windows.empty()) << "100,000 windows are refused, not cut to a part";

    // A long list within the limit is read in chunks: the real window among 10,000 ids of
    // windows that do not exist.
    windows.resize(10'000);
    std::swap(windows[0], windows[5'000]);
    writeCardinals(root, "_NET_CLIENT_LIST_STACKING", windows, XCB_ATOM_WINDOW);
    const auto state = read();
    ASSERT_EQ(state.windows.size(), 1u);
    EXPECT_EQ(state.windows[0].title, "Notes");
}

TEST_F(X11HostileInput, AnEndlessWorkspaceCountIsCapped) {
    writeCardinals(hostile->root(), "_NET_NUMBER_OF_DESKTOPS", {0xFFFFFFFF});
    EXPECT_EQ(read().workspaceCount, workspaceCountLimit);

    writeCardinals(hostile->root(), "_NET_NUMBER_OF_DESKTOPS", {0});
    EXPECT_EQ(read().workspaceCount, 1u) << "there is always one workspace";
}

TEST_F(X11HostileInput, TitlesAreReadWholeOrNotAtAllAndRepairedWhenNotUTF8) {
    const auto client = session->openClient({"--title", "Notes"});
    ASSERT_TRUE(client);
    const auto window = client->windows[0];
    const struct {
        std::string netName;
        std::string title;
    } cases[] = {
        {std::string(100 * 1024, 'x'), "Fallback"}, // refused: WM_NAME stands in
        {std::string(64 * 1024, 'y'), std::string(64 * 1024, 'y')},
        {"Caf\xC3", "Caf\uFFFD"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    write(window, "WM_NAME", XCB_ATOM_STRING, 8, "Fallback", 8);
    for (const auto& example : cases) {
        writeText(window, "_NET_WM_NAME", example.netName);
        const auto state = read();
        const auto* found = windowOf(state, window);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->title, example.title) << example.netName.substr(0, 16);
    }
}

TEST_F(X11HostileInput, AWMNameIsReadInTheEncodingItsTypeNames) {
    // A title without _NET_WM_NAME, as xterm and other Xt clients write one: the window list
    // shows it as the window manager's title bar does.
    const auto client = session->openClient({"--title", "Notes"});
    ASSERT_TRUE(client);
    const auto window = client->windows[0];
    auto* c = hostile->get();
    xcb_delete_property(c, window, atom("_NET_WM_NAME"));
    const struct {
        const char* type;
        std::string bytes;
        std::string title;
    } cases[] = {
        // An em dash has no ISO 8859 charset: xterm writes it as a UTF-8 segment.
        {"COMPOUND_TEXT", "Build log \x1b%G\xe2\x80\x94\x1b%@ caf\xe9", "Build log — café"},
        {"COMPOUND_TEXT", "Ma\xdf", "Maß"},
        {"STRING", "caf\xe9 \xbd", "café ½"},
        {"UTF8_STRING", "caf\xc3\xa9", "café"},
    };
    for (const auto& example : cases) {
        write(window, "WM_NAME", atom(example.type), 8, example.bytes.data(),
              static_cast<std::uint32_t>(example.bytes.size()));
        const auto state = read();
        const auto* found = windowOf(state, window);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->title, example.title) << example.type;
    }
}

TEST_F(X11HostileInput, FrameExtentsOfTheWrongShapeAreLeftOut) {
    const auto client = session->openClient({"--title", "Notes"});
    ASSERT_TRUE(client);
    const auto window = client->windows[0];
    for (const auto& extents : std::vector<std::vector<std::uint32_t>>{
             {5, 5}, {1, 2, 3, 4, 5, 6, 7}, {0xFFFFFFFF, 0, 0xFFFFFFFF, 0}}) {
        writeCardinals(window, "_NET_FRAME_EXTENTS", extents);
        const auto state = read();
        const auto* found = windowOf(state, window);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->extentLeft + found->extentRight + found->extentTop + found->extentBottom,
                  0u)
            << extents.size() << " values";
    }
}

TEST_F(X11HostileInput, AWorkspaceRecordThatRepeatsIdsOrUUIDsIsRebuilt) {
    const auto client =
        session->openClient({"--title", "Zero", "--desktop", "0", "--window", "--title", "One",
                             "--desktop", "1", "--window", "--title", "Two", "--desktop", "2",
                             "--window", "--title", "Three", "--desktop", "3"});
    ASSERT_TRUE(client);
    // The Desktops of the four windows, one on each workspace, as the backend tells them.
    const auto desktops = [&] {
        std::set<std::uint64_t> found;
        for (const auto window : client->windows)
            for (const auto space : spacesOf(window))
                found.insert(space);
        return found;
    };
    ASSERT_EQ(desktops().size(), 4u);
    const auto stored = read().record;
    ASSERT_TRUE(stored) << "the backend keeps its record on the root window";

    const auto workspace = [](int id, int uuid) {
        char text[96];
        std::snprintf(text, sizeof text, R"({"id":%d,"uuid":"00000000-0000-4000-8000-%012d"})", id,
                      uuid);
        return std::string(text);
    };
    const auto record = [&](const std::string& workspaces) {
        return R"({"session":")" + stored->session + R"(","nextID":9,"workspaces":[)" + workspaces +
               "]}";
    };
    for (const auto& poisoned : {record(workspace(1, 1) + "," + workspace(1, 2) + "," +
                                        workspace(1, 3) + "," + workspace(1, 4)),
                                 record(workspace(1, 5) + "," + workspace(2, 5) + "," +
                                        workspace(3, 5) + "," + workspace(4, 5))}) {
        writeText(hostile->root(), "_WYNFOLD_DESKTOPS", poisoned);

        EXPECT_TRUE(testing::X11Session::waitUntil([&] { return desktops().size() == 4; }))
            << "four windows on four workspaces are on four Desktops after " << poisoned;
        const auto rebuilt = read().record;
        ASSERT_TRUE(rebuilt) << "the backend wrote its own record again";
        EXPECT_EQ(rebuilt->workspaces.size(), 4u);
    }
}

} // namespace
} // namespace wynfold::platform::x11
