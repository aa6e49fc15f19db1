// The app model as its smaller features see it: the system's window access, what the move test
// asks before a move, and whether the feedback form may open the Settings page.
#pragma once

#include "Wynfold/Model/FeedbackFormHost.h"
#include "Wynfold/Model/MoveTestHost.h"
#include "Wynfold/Model/WindowAccessSystem.h"

namespace wynfold {

namespace platform {
class PlatformBackend;
}

class WynfoldModel;

// The backend's answer, and the window-server library's request.
class BackendWindowAccess final : public WindowAccessSystem {
public:
    explicit BackendWindowAccess(platform::PlatformBackend& backend)
        : backend_(backend) {}

    bool isTrusted() const override;
    void ask() override;

private:
    platform::PlatformBackend& backend_;
};

class ModelMoveTestHost final : public MoveTestHost {
public:
    explicit ModelMoveTestHost(WynfoldModel& model)
        : model_(model) {}

    void checkWindowAccess() override;

private:
    WynfoldModel& model_;
};

class ModelFeedbackFormHost final : public FeedbackFormHost {
public:
    explicit ModelFeedbackFormHost(const WynfoldModel& model)
        : model_(model) {}

    bool settingsMayShow() const override;

private:
    const WynfoldModel& model_;
};

} // namespace wynfold
