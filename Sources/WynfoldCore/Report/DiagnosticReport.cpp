/*
 * Builds one JSON object from the report's fields and returns it as text, reversing the log and
 * reducing each screen to its name and number of desktops.
 */
#include "WynfoldCore/Report/DiagnosticReport.h"

#include "WynfoldCore/Foundation/ISO8601.h"

#include <nlohmann/json.hpp>

namespace wynfold {

std::string DiagnosticReport::encoded() const {
    // Created as an array, since a default json value is null and an empty log would then be
    // written as null instead of [].
    auto events = nlohmann::json::array();
    for (auto entry = activity.rbegin(); entry != activity.rend(); ++entry) {
        events.push_back({{"detail", entry->detail},
                          {"passed", entry->succeeded ? nlohmann::json(*entry->succeeded)
                                                      : nlohmann::json(nullptr)},
                          {"time", iso8601UTC(entry->time)},
                          {"title", entry->title}});
    }
    auto screenObjects = nlohmann::json::array();
    for (const auto& screen : screens)
        screenObjects.push_back({{"desktops", screen.desktops.size()}, {"name", screen.name}});
    // nlohmann's objects keep their keys sorted, so the order is the same at every level.
    const nlohmann::json report = {{"accessibility", accessibility},
                                   {"backend", backend},
                                   {"backendAvailable", backendAvailable},
                                   {"events", events},
                                   {"os", os},
                                   {"screens", screenObjects},
                                   {"verifiedMoves", verifiedMoves}};
    // Without the replace handler, dump throws on invalid UTF-8, so one bad string would cost the
    // whole report. The false leaves non-ASCII text unescaped.
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace wynfold
