/*
 * Answers Qt's style queries with the kit's own metrics, shapes and painting for chosen controls,
 * and hands the rest to Fusion. Each override tests the control type, then casts the option to the
 * type it needs; where that cast fails, the call mostly falls through to the base style. No theme
 * is stored: each paint call derives one from the palette in its option, so a palette change shows
 * at the next paint. Measuring and painting must agree, so a kit control usually needs its
 * overrides changed together.
 */
#include "WynfoldUI/Kit/WynfoldStyle.h"

#include "WynfoldUI/Kit/CheckBox.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/DesktopKeys.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/KitComboBox.h"
#include "WynfoldUI/Kit/KitMenu.h"
#include "WynfoldUI/Kit/KitScrollBar.h"
#include "WynfoldUI/Kit/KitTextField.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

namespace wynfold::ui {
namespace {

QRect scrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part) {
    // Every part is derived from this one handle rectangle, so hit testing and layout follow the
    // same position.
    const auto handle = kitScrollBar::handle(bar.rect, bar.orientation, bar.minimum, bar.maximum,
                                             bar.pageStep, bar.sliderPosition);
    const bool vertical = bar.orientation == Qt::Vertical;
    switch (part) {
    case QStyle::SC_ScrollBarSlider:
        return handle;
    case QStyle::SC_ScrollBarGroove:
        return bar.rect;
    case QStyle::SC_ScrollBarSubPage:
        // The page area before the handle ends right where the handle starts. In a vertical bar
        // 100 high with a handle at 20 that is 30 high, this part covers 0 to 19.
        return vertical ? QRect(bar.rect.left(), bar.rect.top(), bar.rect.width(),
                                handle.top() - bar.rect.top())
                        : QRect(bar.rect.left(), bar.rect.top(), handle.left() - bar.rect.left(),
                                bar.rect.height());
    case QStyle::SC_ScrollBarAddPage:
        // QRect's bottom and right are the last pixel inside, hence the + 1. In the same bar the
        // handle's bottom is 49, so this part starts at 50 and is 99 - 49 = 50 high; the three
        // parts add up to 100.
        return vertical ? QRect(bar.rect.left(), handle.bottom() + 1, bar.rect.width(),
                                bar.rect.bottom() - handle.bottom())
                        : QRect(handle.right() + 1, bar.rect.top(),
                                bar.rect.right() - handle.right(), bar.rect.height());
    default:
        // No arrow buttons and no jump-to-end areas.
        return {};
    }
}

// Rounded track and fill in the accent colour; an unknown amount shows a third of the track.
void paintProgressBar(QPainter& painter, const QStyleOptionProgressBar& bar,
                      const WynfoldTheme& theme) {
    const QRectF track = QRectF(bar.rect);
    // Half the shorter side makes the ends of the track full half circles.
    const double radius = std::min(track.height(), track.width()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ControlColors::of(theme).fillPressed);
    painter.drawRoundedRect(track, radius, radius);
    const qint64 range = static_cast<qint64>(bar.maximum) - bar.minimum;
    // Progress 50 in a range of 0 to 200 gives 0.25. Progress below the minimum is clamped to 0
    // and leaves the track empty; equal ends, Qt's sign for a busy bar, take the fixed third.
    const double share = range > 0 ? std::clamp(static_cast<double>(bar.progress - bar.minimum) /
                                                    static_cast<double>(range),
                                                0.0, 1.0)
                                   : 1.0 / 3;
    if (share > 0) {
        painter.setBrush(bar.state & QStyle::State_Enabled
                             ? theme.accent
                             : ControlColors::of(theme).disabledLabel);
        // The fill is at least as wide as it is high, so its rounded ends keep their shape: on a
        // track of 200 by 8, a share of 0.01 would be 2 wide and is drawn 8 wide.
        painter.drawRoundedRect(QRectF(track.left(), track.top(),
                                       std::max(track.height(), track.width() * share),
                                       track.height()),
                                radius, radius);
    }
    painter.restore();
}

} // namespace

WynfoldStyle::WynfoldStyle()
    : QProxyStyle(QStyleFactory::create("Fusion")) {}

int WynfoldStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_ScrollBar_ContextMenu:
        return 0;
    case SH_ScrollBar_LeftClickAbsolutePosition:
        // A click in the groove moves the handle to that point instead of paging towards it.
        return 1;
    // As on Linux desktops, a mnemonic is underlined only while Alt is held.
    case SH_UnderlineShortcut:
        // Asked afresh on each call, so the answer can change between two paints of the same
        // widget.
        return DesktopKeys::showsMnemonics() ? 1 : 0;
    case SH_Menu_Mask:
        // Where no compositor shows what lies behind a window, the menu is cut to its shape. One
        // that paints its corners itself keeps them: the widget's mask would clip that paint.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
            mask && option && widget && !kitMenu::isSeeThrough(*widget)) {
            // The region counts only together with a non-zero result, so both are set on this
            // path; the 0 below leaves the menu unmasked.
            mask->region = kitMenu::mask(option->rect);
            return 1;
        }
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int WynfoldStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return kitScrollBar::extent;
    case PM_ScrollBarSliderMin:
        return kitScrollBar::minimumHandle;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // One size serves width and height, so the indicator stays square.
        return CheckBox::boxSize;
    case PM_MenuPanelWidth:
        return kitMenu::edge;
    case PM_MenuHMargin:
        return 0;
    case PM_MenuVMargin:
        return kitMenu::verticalPadding;
    case PM_SubMenuOverlap:
        // A negative overlap is a gap: the submenu opens this far away from its parent menu
        // instead of over it.
        return -kitMenu::edge;
    case PM_MenuBarItemSpacing:
        return 2;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect WynfoldStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    if (control == CC_ScrollBar)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return scrollBarPart(*bar, subControl);
    // The popup's rectangle is left to the base style; the other parts come from the kit, for
    // editable boxes too.
    if (control == CC_ComboBox && subControl != SC_ComboBoxListBoxPopup)
        return kitComboBox::subControlRect(option->rect, subControl);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize WynfoldStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    if (type == CT_ComboBox)
        return kitComboBox::sizeFromContents(size);
    // The size passed in is the contents' size as Qt measured it; the item option goes along with
    // it to the kit.
    if (type == CT_MenuItem)
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return kitMenu::itemSize(*item, size);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void WynfoldStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    // The palette is read before any cast, so the option must not be null here.
    const auto theme = WynfoldTheme::of(option->palette);
    if (control == CC_ScrollBar)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return kitScrollBar::paint(*painter, *bar, theme);
    // An editable box does not match and is drawn by the base style, though its parts are still
    // placed by the kit's rectangles.
    if (control == CC_ComboBox)
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            box && !box->editable)
            return kitComboBox::paint(*painter, *box, theme);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void WynfoldStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto theme = WynfoldTheme::of(option->palette);
    switch (element) {
    case CE_MenuItem:
        // The underline is decided through this style's own hint, so menu items and menu bar items
        // follow the same rule for mnemonics.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return kitMenu::paintItem(*painter, *item, theme,
                                      styleHint(SH_UnderlineShortcut, option, widget) != 0);
        break;
    case CE_MenuBarItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return kitMenu::paintBarItem(*painter, *item, theme,
                                         styleHint(SH_UnderlineShortcut, option, widget) != 0);
        break;
    case CE_MenuEmptyArea:
        // The panel below already covers it.
        return;
    default:
        break;
    }
    // Fusion would draw the groove, the contents and the text as separate elements; taking over
    // the whole control means that no percentage text is drawn.
    if (element == CE_ProgressBar)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option))
            return paintProgressBar(*painter, *bar, WynfoldTheme::of(option->palette));
    if (element == CE_ComboBoxLabel)
        if (auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            // The label in the kit's text colour, whatever the palette's button text says; a
            // placeholder (no choice made yet) a step quieter.
            QStyleOptionComboBox label = *box;
            const auto theme = WynfoldTheme::of(option->palette);
            const auto* combo = qobject_cast<const QComboBox*>(widget);
            // An index of -1 means that nothing is chosen. Without a combo box widget there is no
            // index to ask, and the label counts as a normal one.
            const bool placeholder = combo && combo->currentIndex() < 0;
            // Disabled is tested first, so a disabled box without a choice gets the disabled
            // colour. Setting the role without a group changes it for all groups, whichever one
            // the base style reads.
            label.palette.setColor(QPalette::ButtonText,
                                   !(box->state & State_Enabled)
                                       ? ControlColors::of(theme).disabledLabel
                                   : placeholder ? theme.secondary
                                                 : theme.primary);
            // The option is const, so the changed copy is passed on; the base style still lays out
            // and draws the label.
            return QProxyStyle::drawControl(element, &label, painter, widget);
        }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WynfoldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    // Checkboxes and the check marks in item views share one drawing, so both look alike.
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck) {
        paintCheckBox(*painter, QRectF(option->rect),
                      {.checked = option->state.testFlag(State_On),
                       .enabled = option->state.testFlag(State_Enabled)},
                      WynfoldTheme::of(option->palette));
        return;
    }
    if (element == PE_PanelMenu) {
        // Without a widget to ask, the panel is painted as opaque.
        const bool translucent = widget && kitMenu::isSeeThrough(*widget);
        kitMenu::paintPanel(*painter, option->rect, WynfoldTheme::of(option->palette), translucent);
        return;
    }
    // The panel draws the menu's edge; every focus shows as the kit's ring.
    if (element == PE_FrameMenu || element == PE_FrameFocusRect)
        return;
    if (element == PE_PanelLineEdit) {
        // A frameless edit (the search field) sits on a shape its owner draws.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // The return below applies in both cases, so a frameless edit gets no panel from Fusion
        // either.
        if (frame && frame->lineWidth > 0)
            kitTextField::paint(*painter, *option, WynfoldTheme::of(option->palette));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void WynfoldStyle::polish(QWidget* widget) {
    // The base style goes first, so that the kit's settings below are the ones that last.
    QProxyStyle::polish(widget);
    // Hover states need hover events.
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QComboBox*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // A combo box matches here and in the hover test above: these checks are independent, not
    // alternatives.
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        kitComboBox::takeWheelOnlyWithFocus(*box);
        // The ring's radius is set per widget, here from the combo box's own radius.
        setFocusRingRadius(*widget, kitComboBox::radius);
        kitComboBox::polishList(*box);
    }
    if (qobject_cast<QMenu*>(widget))
        kitMenu::polish(*widget);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        kitTextField::polish(*field);
    // A scrolling column is no stop of its own: it shows nothing when it has the focus, and it
    // brings the control that does into view.
    if (qobject_cast<QScrollArea*>(widget))
        widget->setFocusPolicy(Qt::NoFocus);
}

} // namespace wynfold::ui
