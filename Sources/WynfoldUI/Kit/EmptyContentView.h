// What a list shows when it has nothing to show: a large symbol, a title and one line that says
// what to do, centred in the space the list leaves.
#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QVBoxLayout;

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
    // A widget shown in place of the symbol, such as the brand mark.
    void setHeader(QWidget* header);
    // A control under the description, centred; several stack in the order they were added.
    void addAction(QWidget* action);
    void setTitleFont(const QFont& font);
    // The room between the parts, 8 pixels unless set.
    void setSpacing(int spacing);

    std::string title() const;
    std::string description() const;
    const std::string& symbol() const { return symbol_; }

private:
    void drawSymbol();

    QVBoxLayout* column_;
    QLabel* image_;
    PlainLabel* title_;
    PlainLabel* description_;
    std::string symbol_;
};

} // namespace wynfold::ui
