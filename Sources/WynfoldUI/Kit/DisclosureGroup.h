// A titled group whose content folds away: a header button with a chevron that shows or hides
// the content below it.
#pragma once

#include <QWidget>
#include <string_view>

class QToolButton;
class QVBoxLayout;

namespace wynfold::ui {

class DisclosureGroup final : public QWidget {
    Q_OBJECT

public:
    explicit DisclosureGroup(std::string_view title, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return content_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The header's font, 13 px medium unless set.
    void setTitleFont(const QFont& font);

Q_SIGNALS:
    // Fires when the group opens or closes.
    void expandedChanged(bool expanded);

private:
    void showChevron();

    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* content_;
};

} // namespace wynfold::ui
