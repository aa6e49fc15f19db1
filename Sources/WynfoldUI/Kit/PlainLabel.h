// A label that never reads its text as markup: window titles, app, screen and setup names and
// error lines come from outside and are shown exactly as they are.
#pragma once

#include <QLabel>
#include <string_view>

namespace wynfold::ui {

class PlainLabel : public QLabel {
    Q_OBJECT

public:
    explicit PlainLabel(QWidget* parent = nullptr);
    PlainLabel(std::string_view text, QWidget* parent = nullptr);

    void setText(std::string_view text);
};

// `text` as a tooltip that shows it literally, never as markup.
QString plainToolTip(std::string_view text);

} // namespace wynfold::ui
