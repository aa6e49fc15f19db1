// The consent switch shows and writes the model's one consent, wherever it is shown, and its
// link leads to the privacy page, where the build has one; a build that sends nothing offers no
// switch.
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Switch.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ShellWorld;

// A build that sends its events to an ingest address, with a web site unless told otherwise.
AnalyticsBuild sendingBuild(std::string website = "https://example.org") {
    // Only the web site varies between callers. The distribution flag, the ingest address and the
    // token are fixed, so a test that wants another kind of build changes the one field it is
    // about.
    return {.distribution = true,
            .ingestURL = "https://ingest.example.org/batch",
            .projectToken = "wyn_test",
            .website = std::move(website)};
}

TEST(UsageAnalyticsChoice, EveryChoiceShowsAndWritesTheModelsConsent) {
    ShellWorld fixture;
    fixture.distributionBuild = true;
    auto& model = fixture.startModel();
    // Both choices are built on the same model and neither is given the other, so a switch that
    // follows a click on its twin can only have learned of it through the model.
    UsageAnalyticsChoice guide(model, nullptr, sendingBuild());
    UsageAnalyticsChoice settings(model, nullptr, sendingBuild());
    auto* guideSwitch = testing::namedChild<Switch>(guide, "shareSwitch");
    auto* settingsSwitch = testing::namedChild<Switch>(settings, "shareSwitch");
    auto* settingsLink = testing::namedChild<Button>(settings, "privacyLink");
    EXPECT_FALSE(guideSwitch->isChecked()) << "a first start has no consent";

    QTest::mouseClick(guideSwitch, Qt::LeftButton);
    EXPECT_TRUE(model.preferences().shareUsageAnalytics());
    EXPECT_TRUE(settingsSwitch->isChecked());
    EXPECT_EQ(fixture.defaults.boolean("shareUsageAnalytics"), true);

    // Consent is on at this point, so the two clicks turn it off and then on again. Were the
    // second write lost, or the two applied in the wrong order, the stored value would end as
    // false.
    QTest::mouseClick(settingsSwitch, Qt::LeftButton);
    QTest::mouseClick(settingsSwitch, Qt::LeftButton);
    EXPECT_TRUE(guideSwitch->isChecked());
    EXPECT_EQ(fixture.defaults.boolean("shareUsageAnalytics"), true)
        << "each change reached the consent in order";

    EXPECT_EQ(settingsLink->title(), "Privacy details");
    EXPECT_TRUE(settingsLink->toolTip().isEmpty()) << "a link with no tooltip";
}

TEST(UsageAnalyticsChoice, ABuildWithoutAWebSiteShowsNoPrivacyLink) {
    ShellWorld fixture;
    fixture.distributionBuild = true;
    auto& model = fixture.startModel();
    UsageAnalyticsChoice named(model, nullptr, sendingBuild());
    UsageAnalyticsChoice unnamed(model, nullptr, sendingBuild(""));
    // A widget reports itself visible only once its window is shown, so without these calls the
    // link that should be there would count as hidden too.
    named.show();
    unnamed.show();
    auto* namedLink = testing::namedChild<Button>(named, "privacyLink");
    // The link is looked up even without a web site: the widget is expected to exist and be
    // hidden, not to be left out.
    auto* unnamedLink = testing::namedChild<Button>(unnamed, "privacyLink");
    auto* unnamedSwitch = testing::namedChild<Switch>(unnamed, "shareSwitch");
    EXPECT_TRUE(namedLink->isVisible());
    EXPECT_FALSE(unnamedLink->isVisible());
    EXPECT_TRUE(unnamedSwitch->isVisible()) << "the choice itself stays";
}

TEST(UsageAnalyticsChoice, ABuildThatSendsNothingSaysSoInsteadOfAskingForConsent) {
    ShellWorld fixture;
    fixture.distributionBuild = true;
    auto& model = fixture.startModel();
    auto withoutIngest = sendingBuild();
    // Only the address goes; the distribution flag and the token stay. The loop therefore covers a
    // build with default fields and one that lacks nothing but the address.
    withoutIngest.ingestURL.clear();
    for (const auto& build : {AnalyticsBuild{}, withoutIngest}) {
        UsageAnalyticsChoice choice(model, nullptr, build);
        choice.show();
        auto* shareSwitch = testing::namedChild<Switch>(choice, "shareSwitch");
        EXPECT_FALSE(shareSwitch->isVisible());
        EXPECT_TRUE(choice.findChild<QWidget*>("sendsNothing")->isVisible());
    }
}

} // namespace
} // namespace wynfold::ui
