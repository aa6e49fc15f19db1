/*
 * Turns a request text into an open desktop backend. `backendRequest` parses the text,
 * `BackendOpeners::builtIn` supplies an opener for each backend, and `selectBackend` runs the one
 * asked for, so no display is connected before that. Both built-in openers return a shared pointer
 * that also owns what the desktop depends on.
 */
#include "Wynfold/App/BackendSelection.h"

#include "Platform/Simulated/SimulatedWorld.h"
#include "Platform/X11/X11Desktop.h"
#include "Wynfold/App/X11ChangeWatch.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"

namespace wynfold {

std::optional<BackendRequest> backendRequest(std::optional<std::string_view> text) {
    if (!text || text->empty() || *text == "x11")
        return BackendRequest::automatic;
    if (*text == "simulated")
        return BackendRequest::simulated;
    // The match is exact: "X11" in capitals is refused, not read as automatic.
    return std::nullopt;
}

namespace {

constexpr const char* noX11Display =
    "No X11 display could be reached. Start Wynfold in an X11 session, or set "
    "WYNFOLD_BACKEND=simulated to try the simulated desktop.";

Result<SelectedBackend, std::string> openX11(const std::optional<std::string>& display) {
    // The desktop keeps a reference to its clock, so both live in one holder.
    struct Holder {
        // Members are destroyed in reverse order, so the watch goes before the desktop it was
        // given, and the desktop before its clock; keep this order.
        QtMonotonicClock clock;
        std::unique_ptr<platform::x11::X11Desktop> desktop;
        // Wakes waits when windows change and tells of screen changes.
        std::unique_ptr<X11ChangeWatch> changes;
    };
    auto holder = std::make_shared<Holder>();
    holder->desktop = platform::x11::X11Desktop::connect(holder->clock, {.display = display});
    if (!holder->desktop)
        return failure(std::string(noX11Display));
    holder->changes = std::make_unique<X11ChangeWatch>(*holder->desktop);
    // Windows can be read and moved only while an EWMH window manager answers.
    if (!holder->desktop->accessibility().isProcessTrusted())
        return failure(std::string("The X11 display has no EWMH window manager. Start one, "
                                   "such as openbox, then start Wynfold again."));
    // The pointer leads to the desktop but shares ownership of the whole holder. `changeWatch` is
    // a bare pointer, valid only while some copy of `backend` lives.
    return SelectedBackend{
        .backend = std::shared_ptr<platform::PlatformBackend>(holder, holder->desktop.get()),
        .name = "X11/EWMH",
        .changeWatch = holder->changes.get()};
}

} // namespace

BackendOpeners BackendOpeners::builtIn(std::optional<std::string> x11Display) {
    BackendOpeners openers;
    // The display name is captured by copy, since the opener runs after this call has returned.
    openers.x11 = [x11Display] { return openX11(x11Display); };
    openers.simulated = [] {
        // One screen with one Desktop; the caller scripts the rest and drives the clock.
        auto world = std::make_shared<platform::simulated::SimulatedWorld>();
        world->screen("Simulated Display", Rect::make(0, 0, 1440, 900));
        return SelectedBackend{
            .backend = std::shared_ptr<platform::PlatformBackend>(world, &world->desktop),
            .name = "simulated"};
    };
    return openers;
}

Result<SelectedBackend, std::string> selectBackend(BackendRequest request,
                                                   const BackendOpeners& openers) {
    if (request == BackendRequest::simulated)
        return openers.simulated();
    // An empty `x11` opener is allowed and answered with a sentence; calling it would throw
    // std::bad_function_call.
    if (!openers.x11)
        return failure(
            std::string("This build of Wynfold cannot drive an X11 desktop yet. Start it with "
                        "WYNFOLD_BACKEND=simulated to try the simulated desktop."));
    return openers.x11();
}

} // namespace wynfold
