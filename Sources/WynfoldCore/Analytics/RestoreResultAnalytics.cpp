#include "WynfoldCore/Analytics/RestoreResultAnalytics.h"

#include <cmath>

namespace wynfold {

std::string analyticsOutcome(const RestoreResult& result) {
    if (result.cancelled)
        return "cancelled";
    if (result.preparationError)
        return "failed";
    // Without a preparation error, "needs attention" is exactly: something skipped, failed,
    // left open or not verified by the cleanup.
    const bool clean = !result.needsAttention();
    if (result.restored + result.unchanged > 0)
        return clean ? "success" : "partial";
    // Nothing reached: fine only when the app-opening preference deliberately left every window.
    return clean && result.skippedByPreference == result.total ? "skipped" : "failed";
}

nlohmann::json analyticsProperties(const RestoreResult& result, double duration) {
    const double reportedDuration = std::isfinite(duration) && duration >= 0 ? duration : 0.0;
    return nlohmann::json{
        {"outcome", analyticsOutcome(result)},
        {"duration_seconds", reportedDuration},
        {"window_count", result.total},
        {"restored_count", result.restored},
        {"unchanged_count", result.unchanged},
        {"skipped_count", result.skipped + result.skippedByPreference},
        {"failed_count", result.failed},
        {"pending_count", result.pending()},
        {"created_desktop_count", result.createdDesktops},
        {"removed_desktop_count", result.desktopCleanup.removed},
    };
}

} // namespace wynfold
