// How much of a window property the backend asks for, and how a reply is read: whole or not
// at all. Any client (and the window manager) can write any property, so every size and count
// that comes from one is bounded here, in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace wynfold::platform::x11 {

// The most the backend reads of a property, in bytes. A property longer than that is refused
// whole, never cut: a cut list would drop windows silently, and a cut text could end inside a
// character.
enum class PropertySize : std::uint32_t {
    values = 128,               // up to 32 numbers: a count, a window, frame extents, struts, hints
    atomList = 256,             // window types and states: up to 64 atoms
    supportedAtoms = 4096,      // _NET_SUPPORTED of the window manager: up to 1,024 atoms
    text = 64 * 1024,           // a title, a class, a role
    windowList = 64 * 1024,     // _NET_CLIENT_LIST(_STACKING): up to 16,384 windows
    desktopRecord = 256 * 1024, // the backend's own record on the root window
    windowIcon = 4 * 1024 * 1024, // _NET_WM_ICON: every size of an app's icon, 32-bit pixels
};

// More workspaces than this are not a desktop anyone uses; a larger _NET_NUMBER_OF_DESKTOPS
// (0xFFFFFFFF from a faulty client) is read as this many.
inline constexpr std::uint32_t workspaceCountLimit = 1024;

// The 32-bit values of a whole reply; empty when there is none, it is cut or of another format.
std::vector<std::uint32_t> cardinals(const xcb_get_property_reply_t* reply);
// The first of them.
std::optional<std::uint32_t> cardinal(const xcb_get_property_reply_t* reply);
// The bytes of a whole 8-bit reply; empty otherwise.
std::string rawText(const xcb_get_property_reply_t* reply);
// A text property as UTF-8, up to its first NUL: STRING is Latin-1 and is converted,
// UTF8_STRING has sequences that are not UTF-8 replaced by U+FFFD, as they are when stored.
std::optional<std::string> text(const xcb_get_property_reply_t* reply, xcb_atom_t utf8);
// The strings of a list of NUL-terminated strings, such as WM_CLASS.
std::vector<std::string> strings(const xcb_get_property_reply_t* reply);

} // namespace wynfold::platform::x11
