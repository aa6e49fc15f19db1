// The setup guide's page, filling the main window while the guide is open: the sidebar with
// the steps, and a column with the step counter and Settings, the step's heading, its page and
// the guide's error line, and the navigation bar. A change of step eases in, at once when the
// desktop asks for less motion.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Guide/OnboardingStep.h"

#include <QWidget>
#include <optional>

class QVariantAnimation;
class QVBoxLayout;

namespace wynfold::ui {

class Button;
class GuideNavigationBar;
class GuidePage;
class GuideSidebar;
class HeadingLabel;
class ModelSync;
class PermissionCard;
class PlainLabel;
class ReduceMotion;
class StepCrossFade;
class SymbolLabel;

class OnboardingView final : public QWidget {
    Q_OBJECT

public:
    OnboardingView(WynfoldModel& model, QWidget* parent = nullptr);

    // Draws the view from the model now, as a test does before it looks.
    void flush();

    GuideSidebar& sidebar() const { return *sidebar_; }
    GuideNavigationBar& navigation() const { return *navigation_; }
    Button* skip() const;
    PlainLabel& counter() const { return *counter_; }
    HeadingLabel& title() const { return *title_; }
    PlainLabel& subtitle() const { return *subtitle_; }
    SymbolLabel& errorLine() const { return *error_; }
    // The page of the current step (the access step shows the window-access card).
    QWidget* page() const { return page_; }
    // Gives the focus to the first control of the page shown.
    void focusPage();
    // The desktop's wish for less motion, or a test's.
    void setReduceMotion(bool reduceMotion);
    // Takes the desktop's wish for less motion from `motion` now and whenever it changes; the
    // guide moves freely until it is given one.
    void follow(const ReduceMotion& motion);
    // The fade of the last change of step; stopped when none runs.
    const QVariantAnimation& stepTransition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync(const WynfoldModel& model);
    // Shows the page of `step`; true when it was not shown already.
    bool showPage(OnboardingStep step);
    void stepShown(OnboardingStep step);

    WynfoldModel& model_;
    bool reduceMotion_ = false;
    GuideSidebar* sidebar_;
    PlainLabel* counter_;
    Button* settings_;
    HeadingLabel* title_;
    PlainLabel* subtitle_;
    QVBoxLayout* pageSlot_;
    QWidget* page_ = nullptr;
    std::optional<OnboardingStep> pageStep_;
    SymbolLabel* error_;
    GuideNavigationBar* navigation_;
    StepCrossFade* crossFade_;
    std::optional<OnboardingStep> shownStep_; // the step the view last showed
    ModelSync* binding_;
    std::optional<OnboardingStep> viewedStep_; // the step whose view was last reported
    int viewGeneration_ = 0;
};

} // namespace wynfold::ui
