// A window together with the one Desktop and screen it is on, taken before a move so the move
// can be undone.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"

namespace wynfold {

struct WindowSnapshot {
    AppWindow window;
    Desktop desktop;
    Display display;

    bool operator==(const WindowSnapshot&) const = default;
};

} // namespace wynfold
