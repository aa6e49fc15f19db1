// How an end-to-end test meets a machine where its X session cannot start: on a developer's
// machine without Xvfb it is skipped; in CI (CI set) it fails with the reason, so that it can
// never pass by not running.
#pragma once

#include "Support/X11Session.h"

#include <gtest/gtest.h>

// Ends the test (or the fixture's SetUp) when `session` holds no X session.
#define WYNFOLD_REQUIRE_X_SESSION(session)                                                         \
    do {                                                                                           \
        if (!(session)) {                                                                          \
            if (::wynfold::testing::X11Session::mustRun())                                         \
                FAIL() << "No X session for an end-to-end test in CI: "                            \
                       << ::wynfold::testing::X11Session::unavailableReason();                     \
            GTEST_SKIP() << ::wynfold::testing::X11Session::unavailableReason()                    \
                         << " (skipped outside CI only)";                                          \
        }                                                                                          \
    } while (false)
