// What a list shows when it has nothing to show: a large symbol, a title and one line that says
// what to do, centred in the space the list leaves.
#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace wynfold::ui {

class PlainLabel;

// The three parts of an empty state, as a page's decisions choose them.
struct EmptyContent {
    std::string symbol;
    std::string title;
    std::string description;

    bool operator==(const EmptyContent&) const = default;
};

class EmptyContentView final : public QWidget {
    Q_OBJECT

public:
    explicit EmptyContentView(QWidget* parent = nullptr);

    void present(const EmptyContent& content);

    std::string title() const;
    std::string description() const;
    const std::string& symbol() const { return symbol_; }

private:
    void drawSymbol();

    QLabel* image_;
    PlainLabel* title_;
    PlainLabel* description_;
    std::string symbol_;
};

} // namespace wynfold::ui
