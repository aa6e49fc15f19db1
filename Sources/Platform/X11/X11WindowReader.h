// Reads client windows in batches: a window new to the backend whole (its properties, its
// geometry, the window manager's frame around it and, once, the process that owns it), a known
// window only in the parts that a change touched, so that a program retitling its window costs
// the reading of one title. Every request of a batch is sent before the first reply is read.
// Reading a window whole asks the server to report its property and structure changes to this
// connection from then on (X11StateCache keeps the state current with them).
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"
#include "Platform/X11/X11Requests.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

namespace wynfold::platform::x11 {

// What of a known window a reading asks for again, each after the changes that touch it.
enum class X11WindowPart : std::uint8_t {
    title,       // _NET_WM_NAME and WM_NAME
    role,        // WM_WINDOW_ROLE
    windowClass, // WM_CLASS
    type,        // _NET_WM_WINDOW_TYPE and WM_TRANSIENT_FOR
    workspace,   // _NET_WM_DESKTOP
    state,       // _NET_WM_STATE
    extents,     // _NET_FRAME_EXTENTS
    sizeHints,   // WM_NORMAL_HINTS
    strut,       // _NET_WM_STRUT_PARTIAL and _NET_WM_STRUT
    geometry,    // the client's size and its place on the root
    frameWindow, // the window manager's frame around it
};
inline constexpr std::size_t x11WindowPartCount = 11;

class X11WindowParts {
public:
    X11WindowParts() = default;
    X11WindowParts(std::initializer_list<X11WindowPart> parts) {
        for (const auto part : parts)
            add(part);
    }
    // Every part a reading asks for again: all but the owner, which is asked once.
    static X11WindowParts all() {
        X11WindowParts parts;
        parts.bits_.set();
        return parts;
    }

    void add(X11WindowPart part) { bits_.set(static_cast<std::size_t>(part)); }
    void remove(X11WindowPart part) { bits_.reset(static_cast<std::size_t>(part)); }
    bool has(X11WindowPart part) const { return bits_.test(static_cast<std::size_t>(part)); }
    bool empty() const { return bits_.none(); }
    X11WindowParts& operator|=(X11WindowParts other) {
        bits_ |= other.bits_;
        return *this;
    }

private:
    std::bitset<x11WindowPartCount> bits_;
};

// A known window to read again in place, and what of it.
struct X11WindowUpdate {
    X11ClientWindow* window = nullptr;
    X11WindowParts parts;
};

class X11WindowReader {
public:
    // How many windows are asked about at once.
    static constexpr std::size_t chunk = 256;

    explicit X11WindowReader(const X11Connection& connection);

    // These windows whole, in the order given; a window that is gone is left out. `watched`
    // holds the windows whose changes this connection is told of already; the ones read are
    // added to it.
    std::vector<X11ClientWindow> read(const std::vector<std::uint32_t>& ids, Size rootSize,
                                      std::set<std::uint32_t>& watched) const;
    // The parts of these windows, read again in place; the windows found gone, which are left
    // as they were.
    std::vector<std::uint32_t> update(const std::vector<X11WindowUpdate>& updates,
                                      Size rootSize) const;

    // The part that a change of this property touches; none for a property not read, or read
    // only when the window appears.
    std::optional<X11WindowPart> partOf(xcb_atom_t property) const;

private:
    struct Asked;
    Asked ask(std::uint32_t id, X11WindowParts parts, bool whole, bool watched) const;
    // False when the window is gone.
    bool finish(Asked& asked, X11ClientWindow& window, Size rootSize) const;
    // Each window's frame: the window manager's window, the root's child, that holds it.
    void findFrames(const std::vector<std::pair<X11ClientWindow*, std::uint32_t>>& parents) const;

    const X11Connection& connection_;
    std::vector<X11PropertyRequest> properties_;
    // The part each of `properties_` belongs to; none for one read only once.
    std::vector<std::optional<X11WindowPart>> partOfProperty_;
};

} // namespace wynfold::platform::x11
