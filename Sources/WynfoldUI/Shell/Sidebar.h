// The main window's sidebar: the brand row, the section rows (or, in guide mode, the way back
// to the guide) and the Settings row at its foot, on the sidebar colour, 218 px wide.
#pragma once

#include "WynfoldUI/Shell/WindowPlan.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace wynfold::ui {

// One row of the sidebar: symbol, title and an optional badge; tinted while selected.
class SidebarButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit SidebarButton(QWidget* parent = nullptr);

    void present(const SidebarRow& row);
    const SidebarRow& row() const { return row_; }
    bool isSelected() const { return row_.selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SidebarRow row_;
};

class Sidebar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fixedWidth = 218;

    // `choose` gets the chosen row's section; "Back to setup guide" calls `backToGuide`.
    Sidebar(std::function<void(AppSection)> choose, std::function<void()> backToGuide,
            QWidget* parent = nullptr);

    void present(const SidebarPlan& plan);
    // The section rows in order, then the Settings row.
    std::vector<SidebarButton*> rows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SidebarButton*> sections_;
    SidebarButton* settings_ = nullptr;
    QAbstractButton* back_;
};

} // namespace wynfold::ui
