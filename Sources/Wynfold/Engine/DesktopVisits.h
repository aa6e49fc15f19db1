// What the window engine needs of Desktop control: showing another Desktop of a screen for a
// window that can be reached only there, and closing an overview that hides the Desktop. The
// engine makes one for each such need through the factory its owner gives it; how Desktops change
// is none of its business.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>

namespace wynfold {

class DesktopVisits {
public:
    using Factory = std::function<std::unique_ptr<DesktopVisits>()>;

    virtual ~DesktopVisits() = default;

    // Makes the Desktop the one the screen shows, the overview closed afterwards.
    virtual QCoro::Task<void> visit(std::uint64_t spaceID, std::string displayID,
                                    std::stop_token token) = 0;
    // Whether an overview this one opened still shows.
    virtual bool openedOverview() const = 0;
    // Closes the overview this one opened. Never fails and is never cut short by the caller's
    // cancellation: absent when done, else the sentence saying what went wrong.
    virtual QCoro::Task<std::optional<std::string>> finish() = 0;
    // Whether an overview hides the Desktop now, whoever opened it.
    virtual bool overviewShows() = 0;
    // Closes any overview that hides the Desktop, whoever opened it.
    virtual QCoro::Task<void> ensureDesktopVisible(std::stop_token token) = 0;
};

} // namespace wynfold
