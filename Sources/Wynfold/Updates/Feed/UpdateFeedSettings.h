// What the build says about its update feed: the feed's address and the key that signs its
// archives, both empty in a build that offers no updates.
#pragma once

#include <string>

namespace wynfold {

struct UpdateFeedSettings {
    std::string feedURL;         // https only
    std::string publicKeyBase64; // the raw 32-byte Ed25519 key in base64

    bool isConfigured() const { return !feedURL.empty() && !publicKeyBase64.empty(); }
};

UpdateFeedSettings buildUpdateFeedSettings();

} // namespace wynfold
