/*
 * Builds an app's result card once, in the constructor, from two sources: the plan derived from
 * the group decides the wording and which parts appear, while the windows themselves are read from
 * the group. A reason common to all windows goes under the header, and differing reasons go beside
 * their windows. The group is not kept, so a changed result needs a new card.
 */
#include "WynfoldUI/Results/RestoreAppResultCard.h"

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace wynfold::ui {
namespace {

// In logical pixels; used for the label, the app icon and the placeholder alike, so names line up
// whichever picture is shown.
constexpr int cardIconSize = 30;

PlainLabel* wrappedLabel(std::string_view text, const QFont& font, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    useSecondaryText(label);
    return label;
}

// The window's profile, its title on at most two lines and its result, in the caption font.
QWidget* windowLabelView(const RestoreWindowResult& window, QWidget* parent) {
    const auto label = windowLabel(window);
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    if (label.profileName)
        column->addWidget(wrappedLabel(*label.profileName, captionFont(QFont::Medium), view));
    auto* title = new ElidedLabel(2, view);
    title->setText(label.title);
    title->setFont(captionFont());
    useSecondaryText(title);
    column->addWidget(title);
    auto* category = new PlainLabel(label.category, view);
    category->setFont(captionFont());
    // Quieter than the secondary text above it.
    useTextRole(category, TextRole::tertiary);
    column->addWidget(category);
    return view;
}

// The app's icon, or the placeholder symbol when it has none.
QLabel* iconView(const std::string& bundleID, const AppIconSource& icons, QWidget* parent) {
    auto* view = new QLabel(parent);
    view->setFixedSize(cardIconSize, cardIconSize);
    view->setAccessibleName(QString());
    const qreal ratio = view->devicePixelRatioF();
    // Rounded up so that the icon is not short of pixels at a fractional scale: 30 at a ratio of
    // 1.25 is 37.5, so 38 are requested.
    const int pixels = static_cast<int>(std::ceil(cardIconSize * ratio));
    if (auto icon = appIcon(icons, bundleID, pixels); !icon.isNull()) {
        // The source may return another size, so the icon is fitted to the requested pixels with
        // its proportions kept. Setting the ratio afterwards makes those 38 pixels show as about
        // 30 logical ones; without it the picture would be too large for the label.
        icon = icon.scaled(QSize(pixels, pixels), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(ratio);
        view->setPixmap(icon);
        return view;
    }
    // Only the placeholder is tinted with a theme colour, so only it has to be drawn through the
    // theme callback; an app's own icon has returned above.
    followTheme(view, [view](const WynfoldTheme& theme) {
        view->setPixmap(
            placeholderAppIcon(cardIconSize, view->devicePixelRatioF(), theme.secondary));
    });
    return view;
}

} // namespace

RestoreAppResultCard::RestoreAppResultCard(const RestoreAppResultGroup& group,
                                           const AppIconSource& icons, QWidget* parent)
    : QWidget(parent)
    , plan_(restoreAppResultCardPlan(group)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 12},
                          {.padding = 18, .spacing = 10}, this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    card->content()->addLayout(row);
    row->addWidget(iconView(group.id, icons, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    row->addLayout(column, 1);

    auto* header = new QHBoxLayout();
    auto* name = new PlainLabel(plan_.name, this);
    name->setFont(calloutFont(QFont::DemiBold));
    header->addWidget(name, 1);
    auto* count = new PlainLabel(plan_.count, this);
    count->setFont(captionFont());
    useSecondaryText(count);
    header->addWidget(count);
    column->addLayout(header);

    if (plan_.sharedReason)
        column->addWidget(wrappedLabel(*plan_.sharedReason, calloutFont(), this));
    // The plan clears listsWindows only for exactly one window, so front() is valid here. That
    // window's reason is already shown above as the shared one. The early return leaves
    // windowList_ null, which callers of windowList() must expect.
    if (!plan_.listsWindows) {
        column->addWidget(windowLabelView(group.windows.front(), this));
        return;
    }
    windowList_ = new DisclosureGroup(plan_.listTitle, this);
    windowList_->setTitleFont(captionFont());
    windowList_->content()->setSpacing(12);
    // An empty group also gets here and ends up with a list without entries.
    for (const auto& window : group.windows) {
        auto* entry = new QWidget(windowList_);
        auto* lines = new QVBoxLayout(entry);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(windowLabelView(window, entry));
        // Set only when the reasons differ; otherwise the shared reason above already covers every
        // entry.
        if (plan_.showsWindowReasons)
            lines->addWidget(wrappedLabel(window.reason, captionFont(), entry));
        windowList_->content()->addWidget(entry);
    }
    column->addWidget(windowList_);
}

} // namespace wynfold::ui
