// One reading of the desktop with its Desktops planned on it, made again whenever the state the
// backend keeps of the server changed, and shared by the calls until then. It shares the state
// with the cache rather than copying it.
#pragma once

#include "Platform/X11/X11DesktopLayout.h"
#include "Platform/X11/X11DesktopRecord.h"
#include "Platform/X11/X11DesktopState.h"

#include <memory>

namespace wynfold::platform::x11 {

struct X11Snapshot {
    X11Snapshot(std::shared_ptr<const X11DesktopState> readState, X11DesktopRecord reconciledRecord)
        : source(std::move(readState))
        , state(*source)
        , record(std::move(reconciledRecord))
        , layout(state, record) {}
    // The layout refers to the state and the record beside it.
    X11Snapshot(const X11Snapshot&) = delete;
    X11Snapshot& operator=(const X11Snapshot&) = delete;

    const std::shared_ptr<const X11DesktopState> source;
    const X11DesktopState& state;
    const X11DesktopRecord record;
    const X11DesktopLayout layout;
};

} // namespace wynfold::platform::x11
