/*
 * Turns the login-item state into plain values for the launch-at-login card without touching a
 * widget. The result depends on the three arguments alone, with statusLine() choosing the
 * explanation for a status.
 */
#include "WynfoldUI/Settings/LoginItemCardPlan.h"

namespace wynfold::ui {
namespace {

// Enabled and notRegistered need no words, as the switch already tells them apart. Without a
// default label a compiler can warn about a status left out; the return after the switch catches
// values that no case names.
std::optional<LoginItemStatusLine> statusLine(LoginItemStatus status) {
    switch (status) {
    case LoginItemStatus::enabled:
    case LoginItemStatus::notRegistered:
        return std::nullopt;
    case LoginItemStatus::requiresApproval:
        return LoginItemStatusLine{
            .text = "Allow Wynfold in your desktop’s startup applications to finish enabling this.",
            .symbol = "exclamationmark.circle",
            .accent = true};
    case LoginItemStatus::notFound:
        return LoginItemStatusLine{
            .text = "Turn on to register this copy of Wynfold with this desktop environment.",
            .symbol = "info.circle"};
    }
    return LoginItemStatusLine{.text =
                                   "Check Wynfold’s status in your desktop’s startup applications.",
                               .symbol = "info.circle"};
}

} // namespace

LoginItemCardPlan loginItemCardPlan(LoginItemStatus status, bool isUpdating,
                                    const std::optional<std::string>& errorMessage) {
    // A registration awaiting approval counts as on. For requiresApproval during an update, the
    // switch is on, the controls are disabled and the status line gives way to the progress row,
    // while an error message would still show.
    const bool pending = status == LoginItemStatus::requiresApproval;
    const bool registered = status == LoginItemStatus::enabled || pending;
    return LoginItemCardPlan{.switchOn = registered,
                             .controlsEnabled = !isUpdating,
                             .showsProgress = isUpdating,
                             .statusLine = isUpdating ? std::nullopt : statusLine(status),
                             .errorLine = errorMessage,
                             .buttonTitle = pending ? "Allow in Startup Applications…"
                                                    : "Open autostart folder…"};
}

} // namespace wynfold::ui
