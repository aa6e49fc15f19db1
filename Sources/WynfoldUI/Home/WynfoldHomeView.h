// The Home page: the active-setup card, the last restore's result, the connected screens with
// their Desktops and apps, and the switcher among the other setups, in one scrolling column at
// most 1100 pixels wide at the leading edge. Each time it comes on screen it checks the setup for
// changes and fades in, at once when the desktop asks for less motion.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Home/HomeState.h"

#include <QWidget>
#include <optional>

class QGraphicsOpacityEffect;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace wynfold::ui {

class ActiveSetupCard;
class RestoreResultBanner;
class ModelSync;
class ReduceMotion;
class ScreenOverview;
class SetupSwitcher;

class WynfoldHomeView final : public QWidget {
    Q_OBJECT

public:
    explicit WynfoldHomeView(WynfoldModel& model, QWidget* parent = nullptr);

    // Shows the model's state now.
    void sync(const WynfoldModel& model);
    ModelSync& binding() const { return *binding_; }

    ActiveSetupCard& activeSetup() const { return *card_; }
    ScreenOverview& screens() const { return *screens_; }
    SetupSwitcher& switcher() const { return *switcher_; }
    QScrollArea& scrollArea() const { return *scroll_; }
    // The desktop's wish for less motion, or a test's.
    void setReduceMotion(bool reduceMotion);
    // Takes the desktop's wish for less motion from `motion` now and whenever it changes; the
    // page moves freely until it is given one.
    void follow(const ReduceMotion& motion);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Refresh the windows, then open the setup editor for a new setup.
    void newSetup();
    void fadeIn();
    void reveal(double progress);

    WynfoldModel& model_;
    bool reduceMotion_ = false;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* stack_;
    ActiveSetupCard* card_;
    RestoreResultBanner* banner_;
    ScreenOverview* screens_;
    SetupSwitcher* switcher_;
    QVariantAnimation* fade_;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    std::optional<HomeState> shown_;
    ModelSync* binding_;
};

} // namespace wynfold::ui
