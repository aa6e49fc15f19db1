/*
 * Starts dbus-daemon, reads the address it prints, and starts the accessibility launcher against
 * that address. The address is stored in the environment map that gdbus calls also run with, so
 * they reach this bus. A start that fails part way returns null, and dropping the half-built
 * object ends what already runs; the reason stays in a string shared by the whole process.
 */
#include "Support/PrivateSessionBus.h"

#include "Support/X11Session.h"

namespace wynfold::testing {
namespace {

using namespace std::chrono_literals;

std::string& lastProblem() {
    static std::string problem;
    return problem;
}

} // namespace

std::unique_ptr<PrivateSessionBus>
PrivateSessionBus::start(const std::map<std::string, std::string>& environment) {
    std::unique_ptr<PrivateSessionBus> bus(new PrivateSessionBus);
    bus->environment_ = environment;
    // With --nofork the daemon stays in the process whose handle is held here, so resetting
    // daemon_ ends it. Descriptor 1 is the output that readLine reads.
    bus->daemon_ =
        ChildProcess::start({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                            environment, ChildProcess::Errors::dropped);
    if (!bus->daemon_) {
        lastProblem() = "dbus-daemon could not be started";
        return nullptr;
    }
    bus->address_ = bus->daemon_->readLine(patience).value_or("");
    if (bus->address_.empty()) {
        lastProblem() = "dbus-daemon printed no address";
        return nullptr;
    }
    // Must come before the launcher and the first gdbus call, which both find the bus through this
    // variable.
    bus->environment_["DBUS_SESSION_BUS_ADDRESS"] = bus->address_;
    bus->launcher_ = ChildProcess::start({"/usr/libexec/at-spi-bus-launcher"}, bus->environment_,
                                         ChildProcess::Errors::dropped);
    if (!bus->launcher_) {
        lastProblem() = "at-spi-bus-launcher could not be started";
        return nullptr;
    }
    // A launcher that has started may not own its bus name yet, so the call is repeated until one
    // succeeds.
    const bool up = X11Session::waitUntil([&] {
        return bus
            ->gdbus("call", {"--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
                             "org.a11y.Bus.GetAddress"})
            .has_value();
    });
    if (!up) {
        lastProblem() = "the accessibility bus did not come up";
        return nullptr;
    }
    lastProblem().clear();
    return bus;
}

std::string PrivateSessionBus::problem() {
    return lastProblem();
}

PrivateSessionBus::~PrivateSessionBus() {
    launcher_.reset(); // before the bus it is on
    daemon_.reset();
}

std::optional<std::string>
PrivateSessionBus::gdbus(const std::string& command,
                         const std::vector<std::string>& arguments) const {
    std::vector<std::string> line{"gdbus", command, "--session"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return runTool(line, environment_);
}

bool PrivateSessionBus::accessibilityEnabled() const {
    const auto enabled =
        gdbus("call", {"--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
                       "org.freedesktop.DBus.Properties.Get", "org.a11y.Status", "IsEnabled"});
    // gdbus prints the reply as text around the value, so the word is searched for; a failed call
    // reads as not enabled.
    return enabled && enabled->find("true") != std::string::npos;
}

} // namespace wynfold::testing
