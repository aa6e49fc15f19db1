// A running restore's progress: its title, the preparation step beside a spinner or a bar of
// the windows checked, a caption, and "Stop restore". The Home page's active-setup card holds
// one as a row of its own; the Setups page shows one as a panel above its cards.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/RestoreProgressPlan.h"

#include <QWidget>
#include <functional>

class QFont;
class QProgressBar;

namespace wynfold::ui {

class Button;
class ElidedLabel;
class PlainLabel;

class RestoreProgressBlock final : public QWidget {
    Q_OBJECT

public:
    // Where the block sits: in a card, as a row with the stop button beside it and the caption
    // only under the bar; or on a page, as a panel of its own whose title row holds the stop
    // button and whose caption also explains the preparation.
    enum class Placement { inCard, ownPanel };

    RestoreProgressBlock(Placement placement, std::function<void()> stop,
                         QWidget* parent = nullptr);

    void present(const RestoreProgressPlan& plan);

    Button& stopButton() const { return *stop_; }
    QProgressBar& progressBar() const { return *bar_; }
    const ElidedLabel& title() const { return *title_; }
    const PlainLabel& caption() const { return *caption_; }

private:
    void buildInCard();
    void buildOwnPanel();
    // The row of the spinner and `preparation_`, whose words are `font` in `role`, `gap` apart.
    QWidget* preparationRow(QWidget* parent, int gap, const QFont& font, TextRole role);
    QProgressBar* bar(QWidget* parent);

    Placement placement_;
    // On one line: a long setup name is cut with "…", never the stop button beside it.
    ElidedLabel* title_ = nullptr;
    QWidget* preparationRow_ = nullptr;
    PlainLabel* preparation_ = nullptr;
    QProgressBar* bar_ = nullptr;
    PlainLabel* caption_ = nullptr;
    Button* stop_ = nullptr;
};

} // namespace wynfold::ui
