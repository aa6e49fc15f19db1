/*
 * Lays out the guide and keeps it in step with the model: sidebar on the left, then the header, a
 * scrolling page and the navigation bar. ModelSync calls sync(), which updates the frame, lets
 * showPage() replace the page if the step needs another, and then passes the model on to the page
 * and the bar. Three separate records of the step exist: the one last drawn, which decides on a
 * fade, the one the page was built for, and the one last reported as viewed. Showing and hiding
 * the view affect only the last of these.
 */
#include "WynfoldUI/Guide/OnboardingView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Guide/GuideNavigationBar.h"
#include "WynfoldUI/Guide/GuideSidebar.h"
#include "WynfoldUI/Guide/GuideStepPlan.h"
#include "WynfoldUI/Guide/ResultPage.h"
#include "WynfoldUI/Guide/SavePage.h"
#include "WynfoldUI/Guide/StepCrossFade.h"
#include "WynfoldUI/Guide/WelcomePage.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/HeadingLabel.h"
#include "WynfoldUI/Kit/ReadingOrder.h"
#include "WynfoldUI/Kit/ReduceMotion.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/PermissionCard.h"
#include "WynfoldUI/Parts/SectionTitle.h"
#include "WynfoldUI/Parts/SettingsParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// The colour is set again through followTheme(), so the line stays right after a theme change.
QFrame* hairline(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    followTheme(line, [line](const WynfoldTheme& theme) {
        setColor(line, QPalette::WindowText, theme.line);
    });
    return line;
}

} // namespace

OnboardingView::OnboardingView(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sidebar_ = new GuideSidebar(this);
    row->addWidget(sidebar_);
    row->addWidget(hairline(QFrame::VLine, this));

    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(36, 36, 36, 36);
    column->setSpacing(24);
    auto* header = new QHBoxLayout();
    counter_ = new PlainLabel(main);
    counter_->setFont(captionFont(QFont::DemiBold));
    auto counterFont = counter_->font();
    counterFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    counter_->setFont(counterFont);
    useSecondaryText(counter_);
    header->addWidget(counter_);
    header->addStretch();
    settings_ = new Button(
        sectionTitle(AppSection::settings),
        {.role = Button::Role::plain, .symbol = "gearshape", .font = calloutFont()}, main);
    settings_->setObjectName(QStringLiteral("settingsButton"));
    header->addWidget(settings_);
    column->addLayout(header);

    auto* scroll = new QScrollArea(main);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so long text wraps and the page scrolls only up and
    // down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new ScrollContent(scroll);
    content->setAutoFillBackground(false);
    // The content and the viewport must stay unfilled, or they would cover the background that
    // paintEvent() draws.
    scroll->viewport()->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 8);
    stack->setSpacing(24);
    auto* heading = new QVBoxLayout();
    heading->setSpacing(12);
    title_ = new HeadingLabel("", content);
    title_->setFont(systemFont(34, QFont::DemiBold, -0.8));
    title_->setWordWrap(true);
    heading->addWidget(title_);
    subtitle_ = wrappingText("", systemFont(15), content);
    heading->addWidget(subtitle_);
    stack->addLayout(heading);
    // A layout of its own holds the page's place between heading and error, so a new page can
    // simply be added to it.
    pageSlot_ = new QVBoxLayout();
    pageSlot_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(pageSlot_);
    error_ = new SymbolLabel("exclamationmark.circle", "", calloutFont(), Tone::accent, content);
    error_->label().setWordWrap(true);
    stack->addWidget(error_);
    stack->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    column->addWidget(hairline(QFrame::HLine, main));
    navigation_ = new GuideNavigationBar(model_, main);
    column->addWidget(navigation_);
    row->addWidget(main, 1);
    setMinimumSize(1000, 700);
    crossFade_ = new StepCrossFade(*this);

    connect(settings_, &QAbstractButton::clicked, this, [this] {
        // The button's enabled state dates from the last sync, so the model is asked again at the
        // click.
        if (model_.canShowSettings())
            model_.navigation().setSelectedSection(AppSection::settings);
    });
    // Every edit of the name is stored with the guide's progress while the guide is shown.
    connect(&model_.library(), &SetupLibrary::setupNameChanged, this, [this] {
        if (isVisible())
            (void)model_.guide().persistOnboarding();
    });
    // Bound after all widgets and the fade exist, because sync() uses them without null checks.
    binding_ = new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

Button* OnboardingView::skip() const {
    return &navigation_->skip();
}

void OnboardingView::flush() {
    binding_->flush();
}

// Turning it on also ends a fade that is under way. Turning it off starts nothing and matters only
// from the next step change.
void OnboardingView::setReduceMotion(bool reduceMotion) {
    reduceMotion_ = reduceMotion;
    if (reduceMotion)
        crossFade_->finish();
}

// The present value is taken first, as the signal reports only later changes. Qt drops the
// connection when either object is destroyed, so the captured reference is not used after that.
void OnboardingView::follow(const ReduceMotion& motion) {
    setReduceMotion(motion.isOn());
    connect(&motion, &ReduceMotion::changed, this,
            [this, &motion] { setReduceMotion(motion.isOn()); });
}

const QVariantAnimation& OnboardingView::stepTransition() const {
    return crossFade_->animation();
}

void OnboardingView::sync(const WynfoldModel& model) {
    const auto step = model.guide().onboarding().step();
    // A new step fades in over a picture of the old one; under less motion it shows at once.
    std::optional<QPixmap> before;
    // The picture must be taken before any widget below changes, and after a running fade has
    // ended. The first sync has no earlier step and therefore no fade.
    if (shownStep_ && *shownStep_ != step && !reduceMotion_ && isVisible()) {
        crossFade_->finish();
        before = grab();
    }
    shownStep_ = step;
    sidebar_->sync(step);
    counter_->setText(stepCounter(step));
    const auto heading = stepHeading(step, model.guide().canOpenWorkspaceOverview());
    title_->setText(heading.title);
    subtitle_->setText(heading.subtitle);
    settings_->setEnabled(model.canShowSettings() && !model.status().isBusy());
    // The page is exchanged before it is synced, so a new one is filled from the model in the same
    // pass.
    const bool newPage = showPage(step);
    // The cast gives null for a page that is not a GuidePage, and such a page gets no sync from
    // here.
    if (auto* page = qobject_cast<GuidePage*>(page_))
        page->sync(model);
    const auto& error = model.guide().onboardingError();
    error_->setVisible(error.has_value());
    error_->label().setText(error.value_or(""));
    navigation_->sync(model);
    // Started last, so the old picture gives way to a view that is already complete.
    if (before)
        crossFade_->start(std::move(*before));
    if (isVisible())
        stepShown(step);
    // The focus goes onto a new page, unless it is in another window.
    auto* focus = window()->focusWidget();
    // A sync that keeps the page leaves the focus alone, so someone typing in a field is not
    // interrupted. With a new page, the focus moves if the window has none or if it lies inside
    // the guide.
    if (newPage && (!focus || isAncestorOf(focus)))
        focusPage();
}

void OnboardingView::focusPage() {
    if (!isVisible())
        return;
    // The page lays out what it just made before it knows its first control.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    focusFirstStop(*page_);
}

// Returns true only when a new page was built, which sync() uses to decide about the focus.
bool OnboardingView::showPage(OnboardingStep step) {
    // The save page serves the Desktop-preparation step too.
    const auto pageOf = [](OnboardingStep s) {
        return s == OnboardingStep::desktops ? OnboardingStep::save : s;
    };
    // Both steps are mapped before the comparison. Going from desktops to save compares save with
    // save, so the same SavePage stays with whatever the user has entered.
    if (pageStep_ && pageOf(*pageStep_) == pageOf(step))
        return false;
    // Deleting the old page also takes it out of the layout and, on the first call, deleting null
    // does nothing. Each case below then sets page_ anew.
    delete page_;
    switch (pageOf(step)) {
    case OnboardingStep::welcome:
        page_ = new WelcomePage(model_, this);
        break;
    case OnboardingStep::access:
        page_ = new PermissionCard(model_, PermissionCard::RequestButton::hidden, this);
        break;
    case OnboardingStep::desktops:
    case OnboardingStep::save:
        page_ = new SavePage(model_, this);
        break;
    case OnboardingStep::result:
        page_ = new ResultPage(model_, this);
        break;
    }
    pageStep_ = step;
    pageSlot_->addWidget(page_);
    return true;
}

// Called from both sync() and showEvent(). The test for the same step keeps repeated syncs from
// reporting a step more than once per showing.
void OnboardingView::stepShown(OnboardingStep step) {
    if (viewedStep_ == step)
        return;
    viewedStep_ = step;
    // Reported after the current event, and only while this step is still the one shown.
    const int generation = ++viewGeneration_;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == viewGeneration_ && isVisible())
            model_.guide().onboardingViewed();
    });
}

void OnboardingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Forgetting the last step makes a guide that is shown again report its step once more, even
    // if it has not changed.
    viewedStep_.reset();
    stepShown(model_.guide().onboarding().step());
}

void OnboardingView::hideEvent(QHideEvent* event) {
    // Raising the number cancels a report still waiting, even if the guide is shown again before
    // its timer fires.
    ++viewGeneration_;
    viewedStep_.reset();
    QWidget::hideEvent(event);
}

void OnboardingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This is the ground for the header, the page and the bar; the sidebar paints its own colour
    // over it.
    painter.fillRect(rect(), WynfoldTheme::of(palette()).background);
}

} // namespace wynfold::ui
