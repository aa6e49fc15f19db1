// A session bus of a test's own (dbus-daemon) with the accessibility bus launcher on it, so that
// browsers started in the test register their element trees there and never on the developer's
// session. Both end with the handle.
#pragma once

#include "Support/ChildProcess.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::testing {

class PrivateSessionBus {
public:
    // The bus once the accessibility bus answers on it; `problem` says why not otherwise.
    // `environment` goes to both programs (DISPLAY, HOME and the XDG folders).
    static std::unique_ptr<PrivateSessionBus>
    start(const std::map<std::string, std::string>& environment);
    static std::string problem();
    ~PrivateSessionBus();

    // DBUS_SESSION_BUS_ADDRESS of the bus.
    const std::string& address() const { return address_; }
    // The output of `gdbus <command> --session <arguments…>` on the bus; absent when it failed.
    std::optional<std::string> gdbus(const std::string& command,
                                     const std::vector<std::string>& arguments) const;
    // Whether org.a11y.Status IsEnabled reads true.
    bool accessibilityEnabled() const;

private:
    PrivateSessionBus() = default;

    std::map<std::string, std::string> environment_;
    std::unique_ptr<ChildProcess> daemon_;
    std::unique_ptr<ChildProcess> launcher_;
    std::string address_;
};

} // namespace wynfold::testing
