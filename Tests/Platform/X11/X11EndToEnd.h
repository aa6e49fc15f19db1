// The fixture of the X11 backend's end-to-end tests: a private X session (Support/X11Session)
// and the backend connected to it, with the tests' own application folder first.
#pragma once

#include "Platform/Time/VirtualClock.h"
#include "Platform/X11/X11Desktop.h"
#include "Support/X11SessionRequirement.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wynfold::platform::x11 {

struct X11EndToEnd : ::testing::Test {
    void SetUp() override {
        session = testing::X11Session::start();
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");
        desktop = connect();
        ASSERT_TRUE(desktop);
    }

    std::unique_ptr<X11Desktop> connect() {
        return X11Desktop::connect(clock,
                                   {.display = session->display(),
                                    .applicationFolders = {testing::X11Session::applicationFolder(),
                                                           "/usr/share/applications"},
                                    .locale = "C",
                                    // Never the developer's own session's accessibility.
                                    .sessionBus = ""});
    }

    // The Desktop id of a workspace (0-based) on a monitor, as the backend's layout lists it.
    std::uint64_t spaceID(std::uint32_t screenNumber, int workspace) {
        auto& server = desktop->windowServer();
        const auto layout = *server.copyManagedDisplaySpaces(server.mainConnectionID());
        for (const auto& entry : layout)
            if (entry["Display Identifier"] == *desktop->screens().displayUUID(screenNumber)) {
                int index = 0;
                for (const auto& space : entry["Spaces"])
                    if (space["type"] == 0 && index++ == workspace)
                        return space["ManagedSpaceID"].get<std::uint64_t>();
            }
        ADD_FAILURE() << "no workspace " << workspace << " on screen " << screenNumber;
        return 0;
    }

    std::vector<std::uint64_t> spacesOf(std::uint32_t window) {
        auto& server = desktop->windowServer();
        return server
            .copySpacesForWindows(server.mainConnectionID(), 7, {static_cast<std::int32_t>(window)})
            .value_or(std::vector<std::uint64_t>{});
    }

    // Whether the window's outer frame, as wmctrl and xprop show it, is within `tolerance`
    // pixels of the expected one; polled, since the window manager acts a moment later.
    bool frameBecomes(std::uint32_t window, Rect expected, int tolerance) {
        return testing::X11Session::waitUntil([&] {
            const auto frame = session->frame(window);
            return frame && std::abs((*frame)[0] - expected.minX()) <= tolerance &&
                   std::abs((*frame)[1] - expected.minY()) <= tolerance &&
                   std::abs((*frame)[2] - expected.width()) <= tolerance &&
                   std::abs((*frame)[3] - expected.height()) <= tolerance;
        });
    }

    // Starts at the real date, since the backend compares it with the start times of real
    // processes.
    VirtualClock clock{Date::now()};
    std::unique_ptr<testing::X11Session> session;
    std::unique_ptr<X11Desktop> desktop;
};

} // namespace wynfold::platform::x11
