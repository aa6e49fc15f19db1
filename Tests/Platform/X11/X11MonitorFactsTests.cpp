// What the X11 backend works out about monitors: usable frames beside docks' struts, product
// names and stable UUIDs from EDIDs, built-in panels by connector.
#include "Platform/X11/NameBasedUUID.h"
#include "Platform/X11/X11MonitorFacts.h"

#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

// Checks the monitor calculations on fixed values, so no X server is needed. The three constants
// describe one layout: a 1280x1024 monitor and a 1024x768 one side by side, on a root as wide as
// both (2304) and as high as the taller. Struts are measured from the root's edges, and edid()
// builds the blocks from which names and UUIDs are derived.
const Size root{2304, 1024};
const Rect left = Rect::make(0, 0, 1280, 1024);
const Rect right = Rect::make(1280, 0, 1024, 768);

TEST(X11MonitorFacts, UsableFramesLeaveOutTheStrutsOfDocksOnTheMonitor) {
    // The span's ends are inclusive: 1279 is the left monitor's last column. The height left is
    // 1024 - 40 = 984.
    const X11Strut bottomPanelOnLeft{.bottom = 40, .bottomStartX = 0, .bottomEndX = 1279};
    EXPECT_EQ(usableFrame(left, root, {bottomPanelOnLeft}), Rect::make(0, 0, 1280, 984));
    EXPECT_EQ(usableFrame(right, root, {bottomPanelOnLeft}), right);

    const X11Strut topBarAcrossBoth{.top = 24, .topStartX = 0, .topEndX = 2303};
    EXPECT_EQ(usableFrame(right, root, {topBarAcrossBoth}), Rect::make(1280, 24, 1024, 744));
    // The strut starts at 2304 - 64 = 2240, which leaves the right monitor 2240 - 1280 = 960
    // pixels and does not reach the left one, which ends at 1280.
    const X11Strut dockOnTheRightEdge{.right = 64, .rightStartY = 0, .rightEndY = 767};
    EXPECT_EQ(usableFrame(right, root, {topBarAcrossBoth, dockOnTheRightEdge}),
              Rect::make(1280, 24, 960, 744));
    EXPECT_EQ(usableFrame(left, root, {dockOnTheRightEdge}), left);
}

// Fills in only the header and one descriptor; the checksum stays zero, so the tests rely on it
// not being verified.
std::vector<std::uint8_t> edid(const std::string& productName) {
    std::vector<std::uint8_t> block(128, 0);
    const std::uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), block.begin());
    // The second descriptor names the product: tag 0xFC, text ended by a line feed.
    block[72 + 3] = 0xFC;
    // The text field has 13 bytes. "Desk Monitor" has 12, so the line feed takes the last one; a
    // shorter name is padded with spaces, a longer one cut.
    for (std::size_t i = 0; i < 13; ++i)
        block[72 + 5 + i] =
            i < productName.size() ? productName[i] : (i == productName.size() ? 0x0A : 0x20);
    return block;
}

TEST(X11MonitorFacts, NamesAndUUIDsComeFromTheEDIDWhenThereIsOne) {
    EXPECT_EQ(edidProductName(edid("Desk Monitor")), "Desk Monitor");
    EXPECT_FALSE(edidProductName(std::vector<std::uint8_t>(128, 0)));
    // A block that ends too early must give no name.
    EXPECT_FALSE(edidProductName(std::vector<std::uint8_t>{0x00, 0xFF}));

    const auto desk = monitorUUID(edid("Desk Monitor"), "DP-1");
    EXPECT_EQ(desk, monitorUUID(edid("Desk Monitor"), "HDMI-1"))
        << "the EDID names it, not the port";
    EXPECT_NE(desk, monitorUUID(edid("Side Monitor"), "DP-1"));
    // Without an EDID the connector's name decides: the same name gives the same UUID, another
    // name a different one.
    EXPECT_EQ(monitorUUID({}, "Left"), monitorUUID({}, "Left"));
    EXPECT_NE(monitorUUID({}, "Left"), monitorUUID({}, "Right"));
    EXPECT_EQ(UUID::parse(desk)->uuidString(), desk) << "upper case, 8-4-4-4-12";

    // The version-5 UUID of "www.example.com" in the DNS namespace.
    const auto dns = *UUID::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(nameBasedUUID(dns, "www.example.com").uuidString(),
              "2ED6657D-E927-568B-95E1-2665A8AEA6A2");
}

TEST(X11MonitorFacts, BuiltInPanelsAreTheLaptopConnectors) {
    for (const char* builtIn : {"eDP-1", "eDP1", "LVDS-1", "DSI-1"})
        EXPECT_TRUE(isBuiltInConnector(builtIn)) << builtIn;
    // "DP-1" is also the tail of "eDP-1", so the match must not accept a connector for merely
    // sharing those letters.
    for (const char* external : {"DP-1", "HDMI-A-1", "VGA-1", "screen", ""})
        EXPECT_FALSE(isBuiltInConnector(external)) << external;
}

} // namespace
} // namespace wynfold::platform::x11
