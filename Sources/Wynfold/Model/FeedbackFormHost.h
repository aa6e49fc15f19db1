// What the feedback form asks of the rest of the app before it opens.
#pragma once

namespace wynfold {

class FeedbackFormHost {
public:
    virtual ~FeedbackFormHost() = default;

    // No setup editor, restore review or window-access help is in the way of the Settings page.
    virtual bool settingsMayShow() const = 0;
};

} // namespace wynfold
