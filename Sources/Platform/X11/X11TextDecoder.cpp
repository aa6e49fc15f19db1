#include "Platform/X11/X11TextDecoder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wynfold::platform::x11 {

// An Xlib connection of its own, used only to convert text: the backend's XCB connection has no
// Xlib display behind it. Atoms are the server's, so the XCB connection's atoms hold here too.
struct X11TextDecoder::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }
};

X11TextDecoder::X11TextDecoder(std::string displayName)
    : displayName_(std::move(displayName)) {}

X11TextDecoder::~X11TextDecoder() = default;

std::optional<std::string> X11TextDecoder::decode(std::uint32_t encoding,
                                                  const std::string& bytes) {
    if (!opened_) {
        opened_ = true;
        auto opening = std::make_unique<Connection>();
        opening->display = XOpenDisplay(displayName_.empty() ? nullptr : displayName_.c_str());
        if (opening->display)
            connection_ = std::move(opening);
    }
    if (!connection_ || bytes.empty())
        return std::nullopt;
    // Xlib reads the value and never writes it.
    XTextProperty property{.value =
                               reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                           .encoding = encoding,
                           .format = 8,
                           .nitems = bytes.size()};
    char** list = nullptr;
    int count = 0;
    const int status = Xutf8TextPropertyToTextList(connection_->display, &property, &list, &count);
    // A positive status counts the characters that had no UTF-8 form; they were replaced.
    if (status < Success || !list)
        return std::nullopt;
    std::string text;
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            text += ' ';
        text += list[index];
    }
    XFreeStringList(list);
    return text;
}

} // namespace wynfold::platform::x11
