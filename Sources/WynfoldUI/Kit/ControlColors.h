// The colours of the kit's controls in one appearance. Every button, switch, checkbox, combo box,
// scroll bar, menu and focus ring of the app draws from here, so a state looks the same on every
// page, and the contrast test reads the same values the controls paint with.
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
    QColor disabledFill;  // any bordered control while disabled
    QColor disabledLabel; // any control's text while disabled
    // A filled button under the pointer and pressed: darker, never lighter, so that its white
    // label keeps its contrast.
    QColor actionHovered;
    QColor actionPressed;
    QColor destructiveHovered;
    QColor destructivePressed;
    // A filled button while disabled: its colour faded towards the card, so that it keeps its
    // place as the button that matters, and its label; an edge of its colour at 3:1 against the
    // page and the cards keeps its shape.
    QColor disabledAction;
    QColor disabledDestructive;
    QColor disabledActionEdge;
    QColor disabledDestructiveEdge;
    QColor disabledOnTint;
    QColor scrollThumb; // the scroll bar's handle at rest
    QColor scrollThumbHovered;
    // The keyboard focus around any control, a gap away from its edge: it reads against the
    // page, the cards and the sidebar, and a text field's edge takes it while it has the focus.
    QColor focusRing;

    // Menus and popovers: their face, an edge that holds them apart from any window below, the
    // rules between groups, the row under the pointer or the keyboard, and text on them.
    QColor menu;
    QColor menuEdge;
    QColor menuSeparator;
    QColor menuHighlight;
    QColor menuText;
    QColor menuShortcut;

    static ControlColors of(const WynfoldTheme& theme);
};

} // namespace wynfold::ui
