// The search for a browser window's profile control: which nodes are the control, which are
// passed over, and the walk's depth and size limits.
#include "WynfoldCore/Recovery/ChromeProfileControl.h"
#include "WynfoldCore/Recovery/ChromeProfileTraversal.h"

#include <gtest/gtest.h>
#include <string>

namespace wynfold {
namespace {

using Traversal = ChromeProfileTraversal<int>;

// Two ways to qualify: a button or pop-up button with a known identifier, wherever it is, or a
// control inside a toolbar that opens a menu. In a toolbar the pop-up and menu button roles are
// enough, while a plain button also needs the popup value "menu" or a popup.
TEST(ChromeProfileControl, TheAvatarButtonAnywhereAndMenuButtonsInAToolbarAreCandidates) {
    using Node = ChromeProfileControl::Observation;
    const char* avatar = "AvatarToolbarButton";
    const struct {
        const char* name;
        // Fields a case leaves out keep their defaults: no role, no identifier, outside a toolbar,
        // no popup. Each case therefore lists only what its answer depends on.
        Node node;
        bool candidate;
    } cases[] = {
        {"no role, known identifier", {.identifier = avatar, .inToolbar = true}, false},
        {"button with the avatar identifier outside a toolbar",
         {.role = "AXButton", .identifier = avatar},
         true},
        {"pop-up button with the older identifier",
         {.role = "AXPopUpButton", .identifier = "kToolbarAvatarButtonElementId"},
         true},
        {"check box with the avatar identifier",
         {.role = "AXCheckBox", .identifier = avatar},
         false},
        {"static text with the avatar identifier",
         {.role = "AXStaticText", .identifier = avatar},
         false},
        {"identifier case counts",
         {.role = "AXButton", .identifier = "avatartoolbarbutton"},
         false},
        {"pop-up button outside a toolbar", {.role = "AXPopUpButton"}, false},
        {"pop-up button in a toolbar", {.role = "AXPopUpButton", .inToolbar = true}, true},
        {"menu button in a toolbar", {.role = "AXMenuButton", .inToolbar = true}, true},
        {"button opening a menu in a toolbar",
         {.role = "AXButton", .inToolbar = true, .popupValue = "menu"},
         true},
        {"button with another popup value and a popup",
         {.role = "AXButton", .inToolbar = true, .popupValue = "Menu", .hasPopup = true},
         true},
        {"button with another popup value and no popup",
         {.role = "AXButton", .inToolbar = true, .popupValue = "Menu"},
         false},
        {"button with a popup, no value",
         {.role = "AXButton", .inToolbar = true, .hasPopup = true},
         true},
        {"plain button in a toolbar", {.role = "AXButton", .inToolbar = true}, false},
        {"button opening a menu outside a toolbar",
         {.role = "AXButton", .popupValue = "menu", .hasPopup = true},
         false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The two cases with "Menu" differ only in `hasPopup`. The capital letter makes the value
        // useless, so the first passes through its popup alone and the second fails.
        EXPECT_EQ(ChromeProfileControl::isCandidate(example.node), example.candidate);
    }
}

TEST(ChromeProfileControl, WebContentListsAndMenusAreSkippedByExactRole) {
    for (const char* role : {"AXWebArea", "AXTabGroup", "AXList", "AXTable", "AXTextArea",
                             "AXTextField", "AXMenu", "AXMenuItem"})
        EXPECT_TRUE(ChromeProfileControl::skipsContents(role)) << role;
    // "axlist" rules out matching without regard to case, and "AXMenuBar" rules out matching by
    // the prefix "AXMenu". A toolbar must stay open to the walk, since the menu buttons looked for
    // lie inside it.
    for (const char* role : {"AXToolbar", "AXGroup", "AXWindow", "axlist", "AXMenuBar"})
        EXPECT_FALSE(ChromeProfileControl::skipsContents(role)) << role;
    // A node whose role is unknown is still searched.
    EXPECT_FALSE(ChromeProfileControl::skipsContents(std::nullopt));
}

// Walks a chain of single children down from the root and answers the last step handed out.
Traversal::Step descend(Traversal& traversal, int levels) {
    // The traversal must be fresh, with nothing but its root queued. Each round then queues one
    // child and takes it out again, so `levels` is also the depth of the step returned. Beyond
    // depth 8 the child is not queued, `next()` is empty and reading it would be undefined, so
    // `levels` must not exceed 8.
    auto step = *traversal.next();
    for (int level = 0; level < levels; ++level) {
        traversal.append({level + 1}, step, "AXGroup");
        step = *traversal.next();
    }
    return step;
}

TEST(ChromeProfileTraversal, ChildrenAreQueuedDownToDepthEightAndNoFurther) {
    Traversal traversal(0);
    const auto atSeven = descend(traversal, 7);
    ASSERT_EQ(atSeven.depth, 7);
    // Two children, so that one is still waiting when the first tries to queue its own child one
    // level too deep.
    traversal.append({100, 101}, atSeven, "AXGroup");
    const auto atEight = *traversal.next();
    EXPECT_EQ(atEight.node, 100);
    EXPECT_EQ(atEight.depth, 8);
    // A child takes its parent's depth plus one, here 9, and is dropped without an error.
    traversal.append({200}, atEight, "AXGroup");
    EXPECT_EQ(traversal.next()->node, 101) << "the sibling comes next; nothing was queued at 9";
    EXPECT_FALSE(traversal.next());
    EXPECT_TRUE(traversal.isComplete());
}

// The limit counts nodes ever queued, not those waiting. The root and 157 children make 158, so
// two of the next five fit. Otherwise taking steps out would free room and a large window could be
// walked without end.
TEST(ChromeProfileTraversal, TheQueueHoldsAtMostOneHundredSixtyNodesVisitedOnesIncluded) {
    Traversal traversal(0);
    const auto root = *traversal.next();
    std::vector<int> many(157);
    for (int index = 0; index < 157; ++index)
        many[index] = index + 1;
    traversal.append(many, root, "AXGroup");
    const auto first = *traversal.next();
    traversal.append({1001, 1002, 1003, 1004, 1005}, first, "AXGroup"); // 158 queued before
    std::vector<int> handedOut;
    while (const auto step = traversal.next())
        handedOut.push_back(step->node);
    // `first` was taken before the loop, which leaves 156 of the 157 children plus the two late
    // ones.
    ASSERT_EQ(handedOut.size(), 158u);
    // A list that does not fit is cut, not refused: its leading nodes are kept in their order.
    EXPECT_EQ(std::vector<int>(handedOut.end() - 2, handedOut.end()),
              (std::vector<int>{1001, 1002}));
    // All 160 have been handed out by now, so this shows that an empty waiting line does not make
    // the queue less full.
    traversal.append({2001}, first, "AXGroup");
    EXPECT_TRUE(traversal.isComplete()) << "a full queue takes nothing more";
}

TEST(ChromeProfileTraversal, SkippedRolesKeepTheirChildrenOutAndToolbarsMarkTheirContents) {
    Traversal traversal(0);
    const auto root = *traversal.next();
    EXPECT_EQ(root.depth, 0);
    EXPECT_FALSE(root.inToolbar);
    traversal.append({1}, root, "AXWebArea");
    EXPECT_TRUE(traversal.isComplete()) << "not even at depth 0";
    EXPECT_FALSE(traversal.next());

    // Steps are plain copies, so `root` can still serve as a parent after it was handed out and
    // after an earlier append.
    traversal.append({2}, root, "AXToolbar");
    const auto inToolbar = *traversal.next();
    EXPECT_TRUE(inToolbar.inToolbar) << "the toolbar's child";
    // The parent's own role is only a group here; the mark comes from its step and is passed down.
    traversal.append({3}, inToolbar, "AXGroup");
    EXPECT_TRUE(traversal.next()->inToolbar) << "and every node below it";
    // The mark follows the parent's step and role, not what was walked before: the root lies
    // outside a toolbar, and so does this child. A missing role does not keep children out.
    traversal.append({4}, root, std::nullopt);
    EXPECT_FALSE(traversal.next()->inToolbar);
}

} // namespace
} // namespace wynfold
