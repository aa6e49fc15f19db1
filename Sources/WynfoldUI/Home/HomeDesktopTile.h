// One Desktop of a screen card: its number, a dot when the screen shows it, up to four app
// icons and its app and window counts. Clicking it opens a popover that lists every app on the
// Desktop with its window count; a Desktop without apps is disabled.
#pragma once

#include "WynfoldUI/Home/ScreenOverviewPlan.h"

#include <QAbstractButton>
#include <QPointer>
#include <vector>

namespace wynfold::ui {

class HomeAppIcon;
class PlainLabel;

class HomeDesktopTile final : public QAbstractButton {
    Q_OBJECT

public:
    explicit HomeDesktopTile(QWidget* parent = nullptr);

    void present(const HomeDesktop& desktop);
    const HomeDesktop& desktop() const { return desktop_; }
    const DesktopTilePlan& plan() const { return plan_; }
    std::vector<HomeAppIcon*> shownIcons() const;

    // The open popover, while it shows.
    QWidget* popover() const { return popover_; }
    bool showsApps() const { return popover_ != nullptr; }
    void showApps();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HomeDesktop desktop_;
    DesktopTilePlan plan_;
    PlainLabel* title_;
    QWidget* dot_;
    std::vector<HomeAppIcon*> icons_;
    PlainLabel* extra_;
    PlainLabel* counts_;
    QPointer<QWidget> popover_;
};

} // namespace wynfold::ui
