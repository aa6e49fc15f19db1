// Text properties that are neither UTF-8 nor Latin-1: WM_NAME in COMPOUND_TEXT (as xterm and
// other Xt clients write a title with characters beyond Latin-1) or in a client's locale
// encoding, read as the window manager shows them, through Xlib's text-property conversion.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wynfold::platform::x11 {

class X11TextDecoder {
public:
    // Decodes for the X server `displayName`; its connection opens on the first text to decode.
    explicit X11TextDecoder(std::string displayName);
    ~X11TextDecoder();
    X11TextDecoder(const X11TextDecoder&) = delete;
    X11TextDecoder& operator=(const X11TextDecoder&) = delete;

    // The text of a property of type `encoding` (an atom) holding `bytes`, as UTF-8; its
    // elements, when it holds several, joined by spaces. Absent when Xlib cannot convert it or
    // the server cannot be reached.
    std::optional<std::string> decode(std::uint32_t encoding, const std::string& bytes);

private:
    struct Connection;
    std::string displayName_;
    std::unique_ptr<Connection> connection_;
    bool opened_ = false; // tried, whether or not it worked
};

} // namespace wynfold::platform::x11
