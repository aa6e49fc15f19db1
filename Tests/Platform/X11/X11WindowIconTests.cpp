// A window's own icon: choosing from the images of a _NET_WM_ICON value, with every size checked
// against what the value holds; and the backend reading the property of a real window, which
// any client can fill with anything.
#include "Platform/X11/X11WindowIcon.h"
#include "X11EndToEnd.h"

#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

using Words = std::vector<std::uint32_t>;

// One image of `side` × `side` pixels, all `pixel`.
Words image(std::uint32_t side, std::uint32_t pixel) {
    Words words{side, side};
    words.insert(words.end(), std::size_t{side} * side, pixel);
    return words;
}

Words joined(std::initializer_list<Words> images) {
    Words words;
    for (const auto& one : images)
        words.insert(words.end(), one.begin(), one.end());
    return words;
}

TEST(WindowIcon, TheSmallestImageThatReachesTheWantedSizeElseTheLargest) {
    const auto icons =
        joined({image(32, 0xFF000032), image(16, 0xFF000016), image(48, 0xFF000048)});
    struct Case {
        int preferred;
        int side;
        std::uint32_t pixel;
    };
    for (const auto& c :
         {Case{24, 32, 0xFF000032}, Case{32, 32, 0xFF000032}, Case{8, 16, 0xFF000016},
          Case{64, 48, 0xFF000048}, Case{0, 16, 0xFF000016}}) {
        SCOPED_TRACE(c.preferred);
        const auto chosen = chooseWindowIcon(icons, c.preferred);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->width, c.side);
        EXPECT_EQ(chosen->height, c.side);
        EXPECT_EQ(chosen->pixels, Words(std::size_t(c.side) * c.side, c.pixel));
    }
    const auto wide = chooseWindowIcon(Words{3, 1, 1, 2, 3}, 16);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 3);
    EXPECT_EQ(wide->height, 1);
    EXPECT_EQ(wide->pixels, (Words{1, 2, 3}));
}

TEST(WindowIcon, SizesThatDoNotFitTheValueEndTheList) {
    struct Case {
        const char* what;
        Words words;
        std::optional<int> side; // of the image chosen, none for no icon
    };
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"only a width", {4}, std::nullopt},
        {"pixels missing", {4, 4, 1, 2, 3}, std::nullopt},
        {"a zero side", {0, 4}, std::nullopt},
        {"sides that would overflow a product", {0xFFFFFFFF, 0xFFFFFFFF, 1, 2}, std::nullopt},
        {"a side above the limit", joined({{2000, 1}, Words(2000, 7)}), std::nullopt},
        {"a cut second image leaves the first", joined({image(2, 9), {64, 64, 1, 2, 3}}), 2},
        {"trailing words after a whole image", joined({image(2, 9), {5}}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chosen = chooseWindowIcon(c.words, 32);
        EXPECT_EQ(chosen.has_value(), c.side.has_value());
        if (chosen && c.side) {
            EXPECT_EQ(chosen->width, *c.side);
        }
    }
}

struct X11WindowIcon : X11EndToEnd {
    bool setIcon(std::uint32_t window, const std::string& values) {
        return session
            ->observe({"xprop", "-id", std::to_string(window), "-f", "_NET_WM_ICON", "32c", "-set",
                       "_NET_WM_ICON", values})
            .has_value();
    }
};

// The window manager gives a window without a usable icon its own default one (openbox writes
// it into the property), so only an icon the client set is read here; the refusal of sizes that
// do not fit is the pure test's.
TEST_F(X11WindowIcon, TheBackendReadsTheIconAWindowCarries) {
    const auto client = session->openClient({"--title", "Iconic"});
    ASSERT_TRUE(client);
    const auto window = client->windows[0];

    ASSERT_TRUE(setIcon(window, "1,1,4294901760,2,2,1,2,3,4"));
    const auto large = desktop->windowList().copyWindowIcon(window, 2);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 2);
    EXPECT_EQ(large->pixels, (Words{1, 2, 3, 4}));
    EXPECT_EQ(desktop->windowList().copyWindowIcon(window, 1)->pixels, Words{0xFFFF0000});
    EXPECT_EQ(desktop->windowList().copyWindowIcon(0x3FFFFFF, 32), std::nullopt)
        << "no such window";
}

} // namespace
} // namespace wynfold::platform::x11
