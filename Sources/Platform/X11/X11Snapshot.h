// One reading of the desktop with its Desktops planned on it, made again whenever the state the
// backend keeps of the server changed, and shared by the calls until then.
#pragma once

#include "Platform/X11/X11DesktopLayout.h"
#include "Platform/X11/X11DesktopRecord.h"
#include "Platform/X11/X11DesktopState.h"

namespace wynfold::platform::x11 {

struct X11Snapshot {
    X11Snapshot(X11DesktopState readState, X11DesktopRecord reconciledRecord)
        : state(std::move(readState))
        , record(std::move(reconciledRecord))
        , layout(state, record) {}
    // The layout refers to the state and the record beside it.
    X11Snapshot(const X11Snapshot&) = delete;
    X11Snapshot& operator=(const X11Snapshot&) = delete;

    const X11DesktopState state;
    const X11DesktopRecord record;
    const X11DesktopLayout layout;
};

} // namespace wynfold::platform::x11
