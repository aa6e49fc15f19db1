/*
 * Builds a collapsible section from a checkable header button and a body widget, with the button's
 * checked state as the one record of whether the section is open. A click and setExpanded both
 * change that state, and its toggled signal then redraws the chevron, shows or hides the body and
 * emits expandedChanged. Setting the state it already has therefore emits nothing.
 */
#include "WynfoldUI/Kit/DisclosureGroup.h"

#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int chevronSize = 12;
constexpr int chevronGap = 6;
// The content lines up under the title, past the chevron.
constexpr int contentIndent = chevronSize + chevronGap;

} // namespace

DisclosureHeader::DisclosureHeader(std::string_view title, QWidget* parent)
    : QAbstractButton(parent)
    , chevron_(new QLabel(this))
    , title_(new PlainLabel(title, this)) {
    setCheckable(true);
    // The empty paintEvent never draws this text, so it does not appear twice; it supplies the
    // accessible name below.
    setText(qt(title));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click does not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setFocusRingRadius(*this, 4);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The title wraps, so a narrower header has to be taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(chevronGap);
    chevron_->setAlignment(Qt::AlignCenter);
    row->addWidget(chevron_, 0, Qt::AlignTop);
    title_->setWordWrap(true);
    row->addWidget(title_, 1);
    // The clicks go to the button beneath them.
    for (auto* part : std::initializer_list<QWidget*>{chevron_, title_})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTitleFont(systemFont(13, QFont::Medium));

    // toggled also fires for setChecked, so the chevron follows changes made in code as well as
    // clicks.
    connect(this, &QAbstractButton::toggled, this, [this] { showChevron(); });
    useTextRole(title_, TextRole::primary);
    followTheme(this, [this](const WynfoldTheme&) { showChevron(); });
}

void DisclosureHeader::setTitleFont(const QFont& font) {
    title_->setFont(font);
    // The chevron stands beside the title's first line.
    chevron_->setFixedSize(chevronSize, QFontMetrics(font).height());
}

void DisclosureHeader::showChevron() {
    // The pixmap has the theme's colour and the pixel ratio fixed in it, so it is made anew for
    // each state and theme instead of being recoloured.
    const auto theme = WynfoldTheme::of(palette());
    chevron_->setPixmap(symbolPixmap(isChecked() ? "chevron.down" : "chevron.right",
                                     theme.secondary, chevronSize, devicePixelRatioF()));
}

// Its chevron and title are its children, and the kit's ring shows its focus.
void DisclosureHeader::paintEvent(QPaintEvent*) {}

DisclosureGroup::DisclosureGroup(std::string_view title, QWidget* parent)
    : QWidget(parent)
    , header_(new DisclosureHeader(title, this))
    , body_(new QWidget(this))
    , content_(new QVBoxLayout(body_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    content_->setContentsMargins(contentIndent, 0, 0, 0);
    column->addWidget(header_);
    column->addWidget(body_);
    // Matches the header, which starts unchecked. The slot below runs only on a change, so it
    // would not hide the body at the start.
    body_->setVisible(false);
    connect(header_, &QAbstractButton::toggled, this, [this](bool expanded) {
        // The body changes before the signal goes out, so a listener finds the new visibility in
        // place.
        body_->setVisible(expanded);
        Q_EMIT expandedChanged(expanded);
    });
}

bool DisclosureGroup::isExpanded() const {
    return header_->isChecked();
}

void DisclosureGroup::setExpanded(bool expanded) {
    header_->setChecked(expanded);
}

void DisclosureGroup::setTitleFont(const QFont& font) {
    header_->setTitleFont(font);
}

} // namespace wynfold::ui
