#include "WynfoldUI/Home/WynfoldHomeView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Home/ActiveSetupCard.h"
#include "WynfoldUI/Home/HomeVantrelMark.h"
#include "WynfoldUI/Home/ScreenOverview.h"
#include "WynfoldUI/Home/SetupSwitcher.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/ReduceMotion.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Kit/ScrollBarGap.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Parts/RestoreResultBanner.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace wynfold::ui {
namespace {

constexpr int fadeMilliseconds = 250;
constexpr int fadeRise = 6; // pixels the column rises while it fades in
constexpr int bottomPadding = 8;
constexpr int columnWidth = 1100;

} // namespace

WynfoldHomeView::WynfoldHomeView(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , scroll_(new QScrollArea(this))
    , column_(new QWidget())
    , stack_(new QVBoxLayout(column_))
    , fade_(new QVariantAnimation(this)) {
    SavedAppIconCache::shared().showIconsOf(model);

    auto& clock = model.engine().backend().clock();
    card_ = new ActiveSetupCard(
        clock,
        {.restore = [this](const UUID& id) { model_.restorer().restoreStoredSetup(id); },
         .update = [this](const UUID& id) { (void)model_.library().requestSetupUpdate(id); },
         .viewSetup = [this] { model_.navigation().setSelectedSection(AppSection::setups); },
         .save = [this] { newSetup(); },
         .allowAccess = [this] { model_.guide().openWindowAccessHelp(); },
         .stop = [this] { model_.restorer().stopRestore(); }},
        column_);
    banner_ = new RestoreResultBanner(model_, RestoreResultBanner::HiddenWhile::busy, column_);
    banner_->setObjectName(QStringLiteral("resultBanner"));
    screens_ = new ScreenOverview(column_);
    switcher_ = new SetupSwitcher(
        {.restore = [this](const UUID& id) { model_.restorer().restoreStoredSetup(id); },
         .viewAll = [this] { model_.navigation().setSelectedSection(AppSection::setups); },
         .newSetup = [this] { newSetup(); }},
        column_);

    stack_->setContentsMargins(0, 0, 0, bottomPadding);
    stack_->setSpacing(28);
    for (auto* section : std::initializer_list<QWidget*>{card_, banner_, screens_, switcher_})
        stack_->addWidget(section);
    // Free space stays below the sections, whatever stretches their own layouts hold.
    stack_->addStretch(1);

    // The page scrolls over the whole width it is given; the column grows to 1100 pixels and
    // then stays at the leading edge, the space beyond it left empty.
    QWidget* holder = new ScrollContent();
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    column_->setMaximumWidth(columnWidth);
    row->addWidget(column_, 1);
    row->addStretch(0);
    scroll_->setWidget(holder);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keepClearOfScrollBar(*scroll_, *row);
    for (auto* clear : {scroll_->viewport(), holder, column_})
        clear->setAutoFillBackground(false);
    // No style sheet here: one would freeze the palette of everything below it, and the page
    // would keep the light colours after the desktop turns dark.
    scroll_->setAutoFillBackground(false);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll_);

    fade_->setDuration(fadeMilliseconds);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { reveal(value.toDouble()); });
    connect(fade_, &QVariantAnimation::finished, this, [this] { reveal(1); });

    binding_ = new ModelSync(model, this, [this](const WynfoldModel& model) { sync(model); });
}

void WynfoldHomeView::sync(const WynfoldModel& model) {
    // An icon looked up before the windows were read may be found now.
    for (auto* icon : findChildren<HomeAppIcon*>())
        icon->lookUpIfMissing();
    auto state = readHomeState(model);
    if (state == shown_)
        return;
    const auto card = activeSetupPlan(state);
    card_->present(card);
    screens_->present(screenOverviewPlan(state));
    switcher_->present(setupSwitcherPlan(state));
    shown_ = std::move(state);
}

void WynfoldHomeView::setReduceMotion(bool reduceMotion) {
    reduceMotion_ = reduceMotion;
    card_->mark().setReduceMotion(reduceMotion);
    if (reduceMotion && fade_->state() == QAbstractAnimation::Running) {
        fade_->stop();
        reveal(1);
    }
}

void WynfoldHomeView::follow(const ReduceMotion& motion) {
    setReduceMotion(motion.isOn());
    connect(&motion, &ReduceMotion::changed, this,
            [this, &motion] { setReduceMotion(motion.isOn()); });
}

void WynfoldHomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The status line and the screens are checked afresh before the page is seen.
    model_.library().refreshSetupChanges();
    binding_->flush();
    fadeIn();
}

void WynfoldHomeView::fadeIn() {
    fade_->stop();
    if (reduceMotion_) {
        reveal(1);
        return;
    }
    reveal(0);
    fade_->start();
}

void WynfoldHomeView::reveal(double progress) {
    if (progress >= 1) {
        // Without the effect the column draws straight to the screen again.
        column_->setGraphicsEffect(nullptr);
        opacity_ = nullptr;
    } else {
        if (!opacity_) {
            opacity_ = new QGraphicsOpacityEffect(column_);
            column_->setGraphicsEffect(opacity_);
        }
        opacity_->setOpacity(progress);
    }
    const int rise = static_cast<int>(std::lround(fadeRise * (1 - std::min(progress, 1.0))));
    stack_->setContentsMargins(0, rise, 0, bottomPadding);
}

void WynfoldHomeView::newSetup() {
    model_.refresh(OnboardingPreview::renew);
    model_.library().openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
}

} // namespace wynfold::ui
