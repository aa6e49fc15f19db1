// The values an updater hands to its user driver and its delegate: an error with the user's
// sentence, the update it found, the state that update is in, the user's answer to it and
// downloaded release notes.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

// An updater's failure as the user reads it: the description, then an optional suggestion.
struct UpdateError {
    std::string domain;
    int code = 0;
    std::string description;
    std::optional<std::string> recoverySuggestion;

    // The description, then one space and the recovery suggestion when there is one.
    std::string userText() const;

    bool operator==(const UpdateError&) const = default;
};

// A newer version found in the update feed.
struct UpdateItem {
    std::string displayVersion;                   // e.g. "1.5"
    bool informationOnly = false;                 // it can only be fetched by hand from a web page
    std::optional<std::string> informationURL;    // that page, as the feed gives it
    std::optional<std::string> description;       // release notes inside the feed
    std::optional<std::string> descriptionFormat; // "plain-text"; none or anything else is HTML

    bool operator==(const UpdateItem&) const = default;
};

struct UpdateState {
    bool installing = false; // the update is already in the updater's installing stage
};

// What the user decided about an update found or ready to install.
enum class UpdateChoice { install, skip, dismiss };

// Release notes fetched apart from the feed.
struct ReleaseNotesDownload {
    std::string bytes;
    std::optional<std::string> mimeType; // e.g. "text/html; charset=utf-8"
};

// The answer to the updater's question whether it may check and download on its own.
struct UpdatePermission {
    bool automaticUpdateChecks = false;
    bool automaticUpdateDownloading = false;
    bool sendSystemProfile = false;

    bool operator==(const UpdatePermission&) const = default;
};

} // namespace wynfold
