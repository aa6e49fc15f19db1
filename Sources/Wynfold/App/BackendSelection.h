// The desktop the app drives, chosen once at start: the real X11 desktop when a display with an
// EWMH window manager is there, or the simulated desktop when asked for.
#pragma once

#include "Platform/PlatformBackend.h"
#include "WynfoldCore/Foundation/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

class X11ChangeWatch;

enum class BackendRequest {
    automatic, // the real desktop
    simulated, // the in-memory desktop, for tests and demos that drive its clock themselves
};

// "simulated" or "x11"; absent (or empty) means automatic. Any other text is refused.
std::optional<BackendRequest> backendRequest(std::optional<std::string_view> text);

struct SelectedBackend {
    std::shared_ptr<platform::PlatformBackend> backend; // keeps what the backend needs alive
    std::string name; // as the diagnostic report names it: "X11/EWMH" or "simulated"
    // The X11 desktop's event watch, kept alive by `backend`, to be told of the engine; none
    // for the simulated desktop, whose waits run on its own clock.
    X11ChangeWatch* changeWatch = nullptr;
};

// How each backend is opened. `x11` answers the reason when no display with an EWMH window
// manager can be reached.
struct BackendOpeners {
    std::function<Result<SelectedBackend, std::string>()> x11;
    std::function<SelectedBackend()> simulated;

    // The backends of this build; the X11 one connects to `x11Display`, or to $DISPLAY when
    // absent, and runs on the Qt event loop's clock.
    static BackendOpeners builtIn(std::optional<std::string> x11Display = std::nullopt);
};

// The backend for the request, or the sentence that tells the user why there is none.
Result<SelectedBackend, std::string> selectBackend(BackendRequest request,
                                                   const BackendOpeners& openers);

} // namespace wynfold
