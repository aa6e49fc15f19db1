// A data folder that refuses the app's writes (it was replaced while the app ran, and is another
// Wynfold's or holds setups of its own): every message of a change that was not saved says why,
// in place of the advice about disk space and trying again, which cannot help there.
#include "Support/ModelWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

// Notes (Editor) on the first Desktop and Shell (Terminal) on the second, saved as "Work"; the
// guide is out of the way. The data folder takes every write until `refusing`.
struct DataFolderRefusal : ::testing::Test {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;
    std::uint32_t notes = 0;
    std::uint32_t shell = 0;
    SavedSetup work;
    bool refusing = false;
    const std::string refusal =
        "Wynfold no longer saves to its data folder, because another Wynfold uses it now.";

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes");
        shell = fixture.open(ModelWorld::terminalID, "Shell", 2);
        fixture.storeGuide({{"isPresented", false}});
        fixture.confirmDataFolder = [this](int) -> Result<void, std::string> {
            if (refusing)
                return failure(refusal);
            return {};
        };
        model = &fixture.startModel();
        work = model->library().saveSetup("Work").value();
    }

    platform::simulated::SimulatedWindow& window(std::uint32_t id) {
        return *fixture.world.desktop.window(id);
    }
    // Moves both windows away from where "Work" has them.
    void scramble() {
        window(notes).spaces = {fixture.world.desktopID(0, 2)};
        window(notes).frame = Rect::make(20, 40, 600, 400);
        window(shell).spaces = {fixture.world.desktopID(0, 1)};
        model->refresh(OnboardingPreview::keep);
    }
    void restoreWork() {
        model->restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
        fixture.world.clock.runUntil([&] { return !model->status().isBusy(); },
                                     platform::seconds(120));
        ASSERT_FALSE(model->status().isBusy());
    }
    std::string lastError() const { return model->status().lastError().value_or(""); }
};

TEST_F(DataFolderRefusal, EveryChangeOfTheSetupsSaysWhyItWasNotSaved) {
    // An update to undo, made while the folder still took writes.
    window(notes).spaces = {fixture.world.desktopID(0, 2)};
    ASSERT_TRUE(model->library().requestSetupUpdate(work.id));
    const auto request = *model->library().setupEditor();
    model->library().prepareSetupUpdate(request);
    ASSERT_TRUE(model->library().confirmSetupUpdate(request));
    model->library().closeSetupEditor();
    refusing = true;

    const struct {
        const char* change;
        std::function<std::string()> make; // the change, answering what the user is told
        std::string told;
    } cases[] = {
        {"a new setup (the save dialog's row)",
         [&] { return model->library().saveSetup("Home").error(); }, "Could not save the setup."},
        {"a rename", [&] { return model->library().renameSetup(work.id, "Desk").error(); },
         "Could not save the name."},
        {"the setup's app-opening choice",
         [&] {
             model->library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);
             return lastError();
         },
         "Could not save this setup’s restore preference. Your previous choice is unchanged."},
        {"the update's undo",
         [&] {
             (void)model->library().undoSetupUpdate();
             return lastError();
         },
         "Could not undo the setup update. The saved setup is unchanged."},
        {"the guide's progress",
         [&] {
             model->guide().deferOnboarding();
             return model->guide().onboardingError().value_or("");
         },
         "Could not save guide progress."},
    };
    for (const auto& example : cases) {
        model->status().dismissAlert();
        EXPECT_EQ(example.make(), example.told + " " + refusal) << example.change;
    }
    // A deletion says its own sentence alone, whatever refused it.
    model->status().dismissAlert();
    model->library().removeSetup(work.id);
    EXPECT_EQ(lastError(), "Could not remove the setup. Your saved setups are unchanged.");
    EXPECT_EQ(model->library().setups().size(), 1u);
    EXPECT_EQ(model->library().setups().front().name, "Work");
}

TEST_F(DataFolderRefusal, ARestoreSaysWhyItsScreenDestinationsAndMatchesWereNotSaved) {
    scramble();
    refusing = true;
    restoreWork();
    EXPECT_EQ(lastError(), "The screen destinations could not be saved. " + refusal);

    // Restored once while the folder took writes, the setup holds its screen destinations: the
    // next restore writes only what its windows now show, beside the moves.
    refusing = false;
    restoreWork();
    scramble();
    window(notes).title = "Notes (renamed)";
    refusing = true;
    restoreWork();

    const auto& activity = model->status().activity();
    const auto entry = std::ranges::find(
        activity, std::string("Window match could not be remembered"), &ActivityEntry::title);
    ASSERT_NE(entry, activity.end());
    EXPECT_EQ(entry->detail,
              "The window was restored, but you may need to choose it again next time. " + refusal);
}

} // namespace
} // namespace wynfold
