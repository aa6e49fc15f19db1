// The consent switch shows and writes the model's one consent, wherever it is shown, and its
// link leads to the privacy page, where the build has one.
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

TEST(UsageAnalyticsChoice, EveryChoiceShowsAndWritesTheModelsConsent) {
    ShellWorld fixture;
    fixture.distributionBuild = true;
    auto& model = fixture.startModel();
    const QUrl privacy("https://example.org/privacy/");
    UsageAnalyticsChoice guide(model, nullptr, privacy);
    UsageAnalyticsChoice settings(model, nullptr, privacy);
    EXPECT_FALSE(guide.shareSwitch().isChecked()) << "a first start has no consent";

    QTest::mouseClick(&guide.shareSwitch(), Qt::LeftButton);
    EXPECT_TRUE(model.preferences().shareUsageAnalytics());
    EXPECT_TRUE(settings.shareSwitch().isChecked());
    EXPECT_EQ(fixture.defaults.boolean("shareUsageAnalytics"), true);

    QTest::mouseClick(&settings.shareSwitch(), Qt::LeftButton);
    QTest::mouseClick(&settings.shareSwitch(), Qt::LeftButton);
    EXPECT_TRUE(guide.shareSwitch().isChecked());
    EXPECT_EQ(fixture.defaults.boolean("shareUsageAnalytics"), true)
        << "each change reached the consent in order";

    EXPECT_EQ(settings.privacyLink().title(), "Privacy details");
    EXPECT_EQ(settings.privacyLink().toolTip(), "https://example.org/privacy/");
}

TEST(UsageAnalyticsChoice, ABuildWithoutAWebSiteShowsNoPrivacyLink) {
    ShellWorld fixture;
    fixture.distributionBuild = true;
    auto& model = fixture.startModel();
    UsageAnalyticsChoice named(model, nullptr, QUrl("https://example.org/privacy/"));
    UsageAnalyticsChoice unnamed(model, nullptr,
                                 QUrl(QString::fromStdString(AnalyticsBuild{}.privacyURL())));
    named.show();
    unnamed.show();
    EXPECT_TRUE(named.privacyLink().isVisible());
    EXPECT_FALSE(unnamed.privacyLink().isVisible());
    EXPECT_TRUE(unnamed.shareSwitch().isVisible()) << "the choice itself stays";
}

} // namespace
} // namespace wynfold::ui
