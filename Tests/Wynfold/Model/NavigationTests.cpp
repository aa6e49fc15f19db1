// Navigation on its own: restore details live on the Activity page only, and each change is
// announced once.
#include "Wynfold/Model/Navigation.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Drives a fresh Navigation through its setters and reads back the state they leave, or counts its
// signals with QSignalSpy. The shared result is what the tests hand to showRestoreDetails, so
// comparing against it shows that the details kept the value given. No event loop runs here: the
// spies count what the setters emit during the call itself.
const RestoreResult work{.name = "Work"};

TEST(Navigation, OpeningRestoreDetailsShowsThemOnTheActivityPage) {
    Navigation navigation;
    navigation.showRestoreDetails(work, RestoreResultCategory::leftOut);

    EXPECT_EQ(navigation.selectedSection(), AppSection::activity);
    ASSERT_TRUE(navigation.restoreDetails());
    EXPECT_EQ(navigation.restoreDetails()->result, work);
    EXPECT_EQ(navigation.restoreDetails()->category, RestoreResultCategory::leftOut);

    navigation.closeRestoreDetails();
    EXPECT_FALSE(navigation.restoreDetails());
    EXPECT_EQ(navigation.selectedSection(), AppSection::activity) << "back to the log";
}

TEST(Navigation, TheDetailsStayOnlyWhileTheActivityPageIsSelected) {
    // A new Navigation for each section keeps the cases apart, since leaving the Activity page
    // drops the details for good. For activity the selection does not change, because
    // showRestoreDetails already went there, and the details stay.
    for (const auto section : allAppSections) {
        Navigation navigation;
        navigation.showRestoreDetails(work, std::nullopt);

        navigation.setSelectedSection(section);

        EXPECT_EQ(navigation.restoreDetails().has_value(), section == AppSection::activity)
            << static_cast<int>(section);
        EXPECT_EQ(navigation.selectedSection(), section);
    }
}

TEST(Navigation, AChangeIsAnnouncedOnce) {
    Navigation navigation;
    // The spies are attached before the first setter call, so the counts cover the whole sequence.
    QSignalSpy sections(&navigation, &Navigation::selectedSectionChanged);
    QSignalSpy settings(&navigation, &Navigation::settingsSectionChanged);
    QSignalSpy search(&navigation, &Navigation::searchChanged);
    QSignalSpy details(&navigation, &Navigation::restoreDetailsChanged);

    navigation.setSelectedSection(AppSection::home);
    navigation.setSelectedSection(AppSection::windows);
    navigation.setSelectedSection(AppSection::windows);
    navigation.setSettingsSection(SettingsSection::help);
    navigation.setSettingsSection(SettingsSection::help);
    navigation.setSearch("term");
    navigation.setSearch("term");
    navigation.closeRestoreDetails();

    EXPECT_EQ(sections.count(), 1) << "home was already selected";
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(details.count(), 0) << "nothing was shown";
}

} // namespace
} // namespace wynfold
