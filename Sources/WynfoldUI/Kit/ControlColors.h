// The colours of the kit's controls in one appearance. Every button, switch, checkbox, combo box
// and scroll bar of the app draws from here, so a state looks the same on every page, and the
// contrast test reads the same values the controls paint with.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

namespace wynfold::ui {

struct ControlColors {
    QColor label;         // a bordered control's text and chevron: the primary colour
    QColor onTint;        // text on a filled button (the action or the destructive colour)
    QColor onAccent;      // a knob or check mark on the accent colour
    QColor fill;          // a bordered button's and a combo box's face
    QColor fillHovered;   // … under the pointer
    QColor fillPressed;   // … while pressed
    QColor border;        // a bordered control's edge, where its label already shows it
    QColor strongBorder;  // an edge that alone shows a control: a checkbox, an off switch
    QColor knob;          // an off switch's knob
    QColor disabledFill;  // any filled control while disabled
    QColor disabledLabel; // any control's text while disabled
    QColor scrollThumb;   // the scroll bar's handle at rest
    QColor scrollThumbHovered;
    QColor focusRing; // the keyboard focus around any control

    static ControlColors of(const WynfoldTheme& theme);
};

// `color` laid over the opaque `below` at `opacity`, as an opaque colour.
QColor blendedOver(const QColor& color, const QColor& below, double opacity);

} // namespace wynfold::ui
