// The card at the top of the Home page: the active setup's name, its status and its Restore,
// Update and View buttons, or the invitation to save or choose a setup; the animated mark; the
// notice about missing window access or Desktop movement; and a running restore's progress
// with its stop button. It shows an `ActiveSetupPlan` and reports clicks through its actions.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "WynfoldUI/Home/ActiveSetupPlan.h"
#include "WynfoldUI/Kit/Card.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace wynfold::ui {

class Button;
class HomeVantrelMark;
class ElidedLabel;
class PlainLabel;
class RestoreProgressBlock;
class Spinner;
class SymbolView;

class ActiveSetupCard final : public Card {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const UUID&)> restore; // the setup with this id, as stored now
        std::function<void(const UUID&)> update;
        std::function<void()> viewSetup;
        std::function<void()> save;
        std::function<void()> allowAccess;
        std::function<void()> stop;
    };

    ActiveSetupCard(platform::MonotonicClock& clock, Actions actions, QWidget* parent = nullptr);

    void present(const ActiveSetupPlan& plan);
    const ActiveSetupPlan& plan() const { return plan_; }

    HomeVantrelMark& mark() const { return *mark_; }
    Button& stopButton() const;
    QProgressBar& progressBar() const;

private:
    QWidget* buildHeader();
    QWidget* buildNotice();

    Actions actions_;
    ActiveSetupPlan plan_;
    HomeVantrelMark* mark_;
    SymbolView* captionSymbol_ = nullptr;
    PlainLabel* caption_ = nullptr;
    ElidedLabel* title_ = nullptr;
    QWidget* statusRow_ = nullptr;
    SymbolView* statusSymbol_ = nullptr;
    PlainLabel* status_ = nullptr;
    PlainLabel* explanation_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    Button* restore_ = nullptr;
    Button* update_ = nullptr;
    Button* save_ = nullptr;
    QWidget* noticeDivider_ = nullptr;
    QWidget* notice_ = nullptr;
    SymbolView* noticeSymbol_ = nullptr;
    PlainLabel* noticeText_ = nullptr;
    Button* allowAccess_ = nullptr;
    QWidget* progressDivider_ = nullptr;
    RestoreProgressBlock* progress_ = nullptr;
};

} // namespace wynfold::ui
