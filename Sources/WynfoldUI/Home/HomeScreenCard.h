// One connected screen, drawn like the screen itself: a panel with its name, its Desktop and
// window counts and a tile per Desktop, standing on a laptop base for a built-in screen or on a
// neck and foot for an external one.
#pragma once

#include "WynfoldCore/Home/HomeScreen.h"

#include <QWidget>
#include <vector>

namespace wynfold::ui {

class HomeDesktopTile;
class PlainLabel;
class SymbolView;
class WorkspaceGrid;

class HomeScreenCard final : public QWidget {
    Q_OBJECT

public:
    explicit HomeScreenCard(QWidget* parent = nullptr);

    void present(const HomeScreen& screen);
    const HomeScreen& screen() const { return screen_; }
    const std::vector<HomeDesktopTile*>& tiles() const { return tiles_; }
    const PlainLabel& counts() const { return *counts_; }
    // The neck under an external screen's panel.
    const QWidget& neck() const { return *neck_; }
    const QWidget& foot() const { return *foot_; }

private:
    HomeScreen screen_;
    SymbolView* symbol_;
    PlainLabel* name_;
    PlainLabel* counts_;
    WorkspaceGrid* grid_;
    std::vector<HomeDesktopTile*> tiles_;
    QWidget* neck_;
    QWidget* footGap_;
    QWidget* foot_;
};

} // namespace wynfold::ui
