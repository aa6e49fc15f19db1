// A page that a later version of the app fills: one card that says what will be here. Pages
// built so far place extra content below the line.
#pragma once

#include <QWidget>
#include <string_view>

class QVBoxLayout;

namespace wynfold::ui {

class PlaceholderPage final : public QWidget {
    Q_OBJECT

public:
    PlaceholderPage(std::string_view line, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return content_; }

private:
    QVBoxLayout* content_;
};

} // namespace wynfold::ui
