/*
 * Walks the settings page through its sections and hands drawing functions to the caller's `save`,
 * which runs them once per appearance, so each one reads the widgets afresh when called. The
 * model's navigation picks the section, and the window is flushed before the page's widgets are
 * used. Sections are pictured both as the window shows them and at full length, then come the
 * opened explanations, the feedback form with a sample draft, and a consent card built outside the
 * page. Whatever a step opens is closed again before the next, since all the steps share one
 * window and model.
 */
#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/FAQView.h"
#include "WynfoldUI/Settings/Feedback/FeedbackView.h"
#include "WynfoldUI/Settings/GeneralSection.h"
#include "WynfoldUI/Settings/HelpSection.h"
#include "WynfoldUI/Settings/RestoreSection.h"
#include "WynfoldUI/Settings/SettingsPage.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Handling events can post new ones, such as layout and paint requests, so one pass may not be
// enough.
void settle() {
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
}

// The section's whole column on the page's background, also the part scrolled out of view.
QPixmap wholeSection(QWidget& section) {
    settle();
    // The pixmap is sized in device pixels: a 400 by 300 section at ratio 2 needs 800 by 600.
    // Setting the ratio on it lets render() keep working in the widget's own coordinates.
    const qreal ratio = section.devicePixelRatioF();
    QPixmap picture(section.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // The fill must come before the render: a new pixmap's content is undefined, and DrawChildren
    // alone leaves out the section's own background. The colour comes from the current palette, so
    // it follows the appearance being drawn.
    picture.fill(WynfoldTheme::of(section.palette()).background);
    section.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace

bool saveSettingsScenes(WynfoldModel& model, MainWindow& window, const SaveDrawnPicture& save) {
    model.navigation().setSelectedSection(AppSection::settings);
    window.flush();
    // The cast is unchecked and relies on the widget registered for Page::settings being a
    // SettingsPage.
    auto& page = *static_cast<SettingsPage*>(window.mainView().pageWidget(Page::settings));
    bool written = true;
    const std::pair<SettingsSection, const char*> sections[] = {
        {SettingsSection::general, "settings-general"},
        {SettingsSection::restore, "settings-restore"},
        {SettingsSection::permissions, "settings-permissions"},
        {SettingsSection::help, "settings-help"}};
    for (const auto& [section, name] : sections) {
        model.navigation().setSettingsSection(section);
        window.flush();
        settle();
        written &= save([&] { return window.grab(); }, QString::fromUtf8(name));
        // shownContent() is asked for inside the function, so each drawing uses the section on
        // show at that moment.
        written &= save([&] { return wholeSection(*page.shownContent()); },
                        QString::fromUtf8(name) + "-whole");
    }

    // The simulated desktop keeps launch at login in memory: it has no autostart folder to open.
    model.navigation().setSettingsSection(SettingsSection::general);
    window.flush();
    // A missing button or alert skips this picture without making the scene fail.
    if (auto* startupFolder = page.general().findChild<Button*>("startupButton")) {
        startupFolder->click();
        settle();
        if (auto* alert = window.findChild<AlertDialog*>()) {
            written &= save([&] { return withPopup(window, *alert); }, "settings-autostart-alert");
            // The alert is closed only after `save` returns, because the drawing function refers
            // to it.
            alert->close();
            settle();
        }
    }

    model.navigation().setSettingsSection(SettingsSection::restore);
    window.flush();
    if (auto* explanation = disclosureTitled(page.restore(), "How Desktops are restored")) {
        explanation->setExpanded(true);
        written &= save([&] { return wholeSection(page.restore()); }, "settings-restore-explained");
        // Folds the explanation away again so that the section is left as it was found.
        page.restore().collapse();
    }
    model.navigation().setSettingsSection(SettingsSection::help);
    window.flush();

    page.help().faq().question("window-not-restored").setExpanded(true);
    written &= save([&] { return wholeSection(page.help()); }, "settings-faq-open");
    page.help().faq().collapseAll();

    // The counts add up: 3 restored, 1 skipped and 1 failed make the total of 5.
    model.feedback().show(RestoreResult{.total = 5, .restored = 3, .skipped = 1, .failed = 1});
    // The draft is a local copy here; the changes reach the model only through edit() below.
    auto draft = model.feedback().feedbackDraft();
    draft.message = "The editor window went to the wrong screen after docking.";
    draft.includeDiagnostics = true;
    model.feedback().edit(draft);
    // The notice a copy gives in this build, with or without a support address, where the
    // page shows it after a click on "Copy email".
    window.flush();
    settle();
    page.feedback().copy().click();
    window.flush();
    settle();
    written &= save([&] { return window.grab(); }, "feedback");
    written &= save([&] { return wholeSection(*page.shownContent()); }, "feedback-whole");
    if (auto* preview = disclosureTitled(page.feedback(), "Preview details")) {
        preview->setExpanded(true);
        written &= save([&] { return wholeSection(*page.shownContent()); }, "feedback-diagnostics");
        // Folded again after its picture, before the form is closed.
        preview->setExpanded(false);
    }
    model.feedback().close();
    // Replaces the sample message with an empty draft so that it does not linger in the shared
    // model.
    model.feedback().edit(FeedbackEmail{});
    model.navigation().setSettingsSection(SettingsSection::general);
    window.flush();

    // The consent switch as a build that sends usage analytics shows it; this one says it sends
    // none.
    Card* consent = settingsCard(nullptr);
    consent->content()->addWidget(
        new UsageAnalyticsChoice(model, consent,
                                 AnalyticsBuild{.distribution = true,
                                                .ingestURL = "https://ingest.example.org/batch",
                                                .projectToken = "wyn_demo",
                                                .website = "https://example.org"}));
    // The width is fixed before adjustSize(), so the height is worked out for the General
    // section's width, as if the card stood in that column.
    consent->setFixedWidth(page.general().width());
    consent->adjustSize();
    written &= save([&] { return wholeSection(*consent); }, "settings-analytics-consent");
    // The card is deleted by hand, and only after `save` has returned, because the drawing
    // function holds a reference to it.
    delete consent;
    return written;
}

} // namespace wynfold::ui
