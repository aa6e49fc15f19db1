/*
 * Layout comparison and window identity are two separate questions here. For layout, each
 * comparable kind is routed to its own test, and the list of differences is built by running those
 * tests in the fixed order. For position, size and profile, a value missing on both sides counts
 * as agreement and a value missing on one side as a difference. Identity ignores layout
 * altogether.
 */
#include "WynfoldCore/Comparison/WindowLayoutDifference.h"

#include "WynfoldCore/Placement/Placement.h"

namespace wynfold {

namespace {

// One limit serves both position and size.
constexpr double tolerance = Placement::restoreGeometryTolerance;

// With equal sessions and two different UUIDs the Desktops differ even if both have index 2. If
// either window lacks its UUID or session, the same pair counts as equal by index.
bool sameDesktop(const SavedAssignment& a, const SavedAssignment& b) {
    // Desktop UUIDs are trusted only within one Desktop-service session; otherwise the
    // position among the screen's Desktops is all that can be compared.
    if (a.desktopSessionID && b.desktopSessionID && *a.desktopSessionID == *b.desktopSessionID &&
        a.desktopUUID && b.desktopUUID)
        return *a.desktopUUID == *b.desktopUUID;
    return a.desktopIndex == b.desktopIndex;
}

// The frame's top-left corner relative to its screen's usable area: a window at the same place
// on another screen, or after a panel moved, has not been moved.
Point offset(const SavedWindowPlacement& placement) {
    // A window at x 1500 where the usable area starts at 1440 has offset 60, the same as one at x
    // 60 where it starts at 0.
    return Point{placement.frame.minX() - placement.usableFrame.minX(),
                 placement.frame.minY() - placement.usableFrame.minY()};
}

bool samePosition(const SavedAssignment& a, const SavedAssignment& b) {
    if (!a.windowPlacement || !b.windowPlacement)
        return !a.windowPlacement && !b.windowPlacement;
    return Placement::unchangedOrigin(offset(*a.windowPlacement), offset(*b.windowPlacement),
                                      tolerance);
}

bool sameSize(const SavedAssignment& a, const SavedAssignment& b) {
    // Size comes from its own field and not from the placement's frame, so it can be compared even
    // when a placement is missing.
    if (!a.windowSize || !b.windowSize)
        return !a.windowSize && !b.windowSize;
    return Placement::unchangedSize(*a.windowSize, *b.windowSize, tolerance);
}

// Null stands for a missing identity as well as a missing profile. The pointer reaches into the
// assignment, so it must not outlive it.
const BrowserProfile* profile(const SavedAssignment& assignment) {
    if (!assignment.windowIdentity || !assignment.windowIdentity->browserProfile)
        return nullptr;
    return &*assignment.windowIdentity->browserProfile;
}

// Profiles are told apart by folder; the user may rename one without it becoming another.
bool sameProfile(const SavedAssignment& a, const SavedAssignment& b) {
    const BrowserProfile* first = profile(a);
    const BrowserProfile* second = profile(b);
    if (!first || !second)
        return !first && !second;
    return first->directory == second->directory;
}

} // namespace

std::string_view text(WindowLayoutDifference difference) {
    switch (difference) {
    case WindowLayoutDifference::screen:
        return "Screen";
    case WindowLayoutDifference::desktop:
        return "Desktop";
    case WindowLayoutDifference::position:
        return "Position";
    case WindowLayoutDifference::size:
        return "Size";
    case WindowLayoutDifference::profile:
        return "Profile";
    case WindowLayoutDifference::arrangement:
        return "Arrangement";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new kind is not handled.
    return "Arrangement";
}

bool sameIn(WindowLayoutDifference difference, const SavedAssignment& a, const SavedAssignment& b) {
    switch (difference) {
    case WindowLayoutDifference::screen:
        return a.displayID == b.displayID;
    case WindowLayoutDifference::desktop:
        return sameDesktop(a, b);
    case WindowLayoutDifference::position:
        return samePosition(a, b);
    case WindowLayoutDifference::size:
        return sameSize(a, b);
    case WindowLayoutDifference::profile:
        return sameProfile(a, b);
    case WindowLayoutDifference::arrangement:
        // No pair of windows can differ in this kind, so it falls through to true.
        break;
    }
    return true;
}

std::vector<WindowLayoutDifference> differences(const SavedAssignment& a,
                                                const SavedAssignment& b) {
    std::vector<WindowLayoutDifference> result;
    // The array leaves out arrangement, so the result never contains it; a caller that needs it
    // has to add it.
    for (auto difference : comparableWindowLayoutDifferences)
        if (!sameIn(difference, a, b))
            result.push_back(difference);
    return result;
}

bool sameWindow(const SavedAssignment& a, const SavedAssignment& b) {
    // Only the first window's memory is consulted, so the argument order matters. If a has number
    // 12 and remembers 40, it matches a b numbered 40 with the same process, app and launch; with
    // the two swapped, that memory is not looked at.
    if (const auto& remembered = a.lastMatchedWindow;
        remembered && remembered->id == b.id && remembered->pid == b.pid &&
        remembered->bundleID == b.bundleID && remembered->launchDate == b.launchDate)
        return true;
    // Also tried when a remembered window exists but does not match, so the window in the example
    // above still matches number 12 too.
    return a.id == b.id && a.pid == b.pid && a.bundleID == b.bundleID &&
           a.launchDate == b.launchDate;
}

} // namespace wynfold
