/*
 * Hands the window's native id to the X11 writer, and does nothing where there is none.
 */
#include "WynfoldUI/Overlay/X11OverlayHints.h"

#include "WynfoldUI/Kit/X11Display.h"

#include <QWidget>

namespace wynfold::ui {

void markOnEveryWorkspace(QWidget& window) {
    if (const auto writer = appWindowWriter())
        writer->markOnEveryWorkspace(static_cast<std::uint32_t>(window.winId()));
}

} // namespace wynfold::ui
