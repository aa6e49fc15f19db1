// One reading of the desktop with its Desktops planned on it, made again whenever the state the
// backend keeps of the server changed, and shared by the calls until then. It shares the state
// with the cache rather than copying it.
#pragma once

#include "Platform/X11/X11DesktopLayout.h"
#include "Platform/X11/X11DesktopRecord.h"
#include "Platform/X11/X11DesktopState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace wynfold::platform::x11 {

struct X11Snapshot {
    X11Snapshot(std::shared_ptr<const X11DesktopState> readState, X11DesktopRecord reconciledRecord)
        : source(std::move(readState))
        , state(*source)
        , record(std::move(reconciledRecord))
        , layout(state, record) {
        for (const auto& each : state.windows) {
            byID_.emplace(each.id, &each);
            if (each.pid)
                byPID_[*each.pid].push_back(&each);
        }
    }
    // The layout and the indexes refer to the state and the record beside it.
    X11Snapshot(const X11Snapshot&) = delete;
    X11Snapshot& operator=(const X11Snapshot&) = delete;

    // The client window with this XID; null when there is none. Questions about one window come
    // many times a window, so they do not walk the list.
    const X11ClientWindow* window(std::uint32_t id) const {
        const auto found = byID_.find(id);
        return found == byID_.end() ? nullptr : found->second;
    }
    // The process's client windows, front to back.
    const std::vector<const X11ClientWindow*>& windowsOf(std::int32_t pid) const {
        static const std::vector<const X11ClientWindow*> none;
        const auto found = byPID_.find(pid);
        return found == byPID_.end() ? none : found->second;
    }
    // Every process that owns client windows, with its windows front to back.
    const std::map<std::int32_t, std::vector<const X11ClientWindow*>>& windowsByPID() const {
        return byPID_;
    }

    const std::shared_ptr<const X11DesktopState> source;
    const X11DesktopState& state;
    const X11DesktopRecord record;
    const X11DesktopLayout layout;

private:
    std::unordered_map<std::uint32_t, const X11ClientWindow*> byID_;
    std::map<std::int32_t, std::vector<const X11ClientWindow*>> byPID_;
};

} // namespace wynfold::platform::x11
