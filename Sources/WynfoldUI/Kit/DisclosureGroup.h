// A titled group whose content folds away: a header with a chevron that shows or hides the
// content below it. A long title wraps over as many lines as it needs instead of being cut.
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <string_view>

class QLabel;
class QVBoxLayout;

namespace wynfold::ui {

class PlainLabel;

// The header: chevron and title, the whole row one toggle button.
class DisclosureHeader final : public QAbstractButton {
    Q_OBJECT

public:
    DisclosureHeader(std::string_view title, QWidget* parent);

    PlainLabel& title() const { return *title_; }
    void setTitleFont(const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showChevron();

    QLabel* chevron_;
    PlainLabel* title_;
};

class DisclosureGroup final : public QWidget {
    Q_OBJECT

public:
    explicit DisclosureGroup(std::string_view title, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return content_; }
    DisclosureHeader& header() const { return *header_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The header's font, 13 px medium unless set.
    void setTitleFont(const QFont& font);

Q_SIGNALS:
    // Fires when the group opens or closes.
    void expandedChanged(bool expanded);

private:
    DisclosureHeader* header_;
    QWidget* body_;
    QVBoxLayout* content_;
};

} // namespace wynfold::ui
