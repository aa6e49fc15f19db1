// The consent switch shows and writes the model's one consent, wherever it is shown, and its
// link leads to the privacy page.
#include "Support/ShellWorld.h"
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
    EXPECT_TRUE(model.shareUsageAnalytics());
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

} // namespace
} // namespace wynfold::ui
