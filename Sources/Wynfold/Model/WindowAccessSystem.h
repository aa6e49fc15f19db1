// What window access asks of the operating system: its answer, and its own request to the user.
#pragma once

namespace wynfold {

class WindowAccessSystem {
public:
    virtual ~WindowAccessSystem() = default;

    // The system's answer now: this app may read and move other apps' windows.
    virtual bool isTrusted() const = 0;
    // Shows the system's own request for window access, where it has one.
    virtual void ask() = 0;
};

} // namespace wynfold
