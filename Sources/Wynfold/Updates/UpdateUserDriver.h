// What an updater shows to the user, step by step, with the actions it offers at each step. The
// app draws every step inside its own Settings page; an updater never opens a window of its own.
// Every call arrives on the main thread.
#pragma once

#include "Wynfold/Updates/UpdateRecords.h"

#include <cstdint>
#include <functional>

namespace wynfold {

using UpdateAction = std::function<void()>;
using UpdateReply = std::function<void(UpdateChoice)>;

class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;

    // May the updater check and download by itself? Answered through `reply`.
    virtual void permissionRequested(std::function<void(UpdatePermission)> reply) = 0;
    // A check the user asked for has started; `cancellation` stops it.
    virtual void checkStarted(UpdateAction cancellation) = 0;
    virtual void updateFound(const UpdateItem& item, UpdateState state, UpdateReply reply) = 0;
    virtual void releaseNotesArrived(const ReleaseNotesDownload& notes) = 0;
    virtual void releaseNotesFailed(const UpdateError& error) = 0;
    virtual void noUpdateFound(const UpdateError& error, UpdateAction acknowledgement) = 0;
    virtual void updateFailed(const UpdateError& error, UpdateAction acknowledgement) = 0;
    virtual void downloadStarted(UpdateAction cancellation) = 0;
    virtual void expectedLengthKnown(std::uint64_t bytes) = 0;
    // One more piece of the download arrived: its size in bytes.
    virtual void dataReceived(std::uint64_t bytes) = 0;
    virtual void extractionStarted() = 0;
    virtual void extractionProgressed(double fraction) = 0;
    virtual void readyToInstall(UpdateReply reply) = 0;
    virtual void installing(bool applicationTerminated, UpdateAction retryTermination) = 0;
    virtual void installedAndRelaunched(bool relaunched, UpdateAction acknowledgement) = 0;
    // The update attempt is over, whatever its outcome.
    virtual void dismissed() = 0;
    // The updater wants its update in front of the user.
    virtual void focusRequested() = 0;
};

} // namespace wynfold
