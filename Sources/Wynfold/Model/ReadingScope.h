// What a reader of the app model reads, recorded as it reads it. Each of the model's accessors
// and each question about the workspace records its feature in the innermost reading scope open
// on this thread, so that a view's binding follows exactly what the view's last sync read,
// instead of a list kept by hand beside the sync. Everything runs on the main thread; a scope
// lives on the stack of one sync.
#pragma once

#include "Wynfold/Model/ModelFeature.h"

#include <functional>
#include <optional>

namespace wynfold {

class ReadingScope {
public:
    // Told of a feature the first time the scope records it, while the reader is still reading:
    // a change made later in the same sync must not go unheard.
    using FirstRead = std::function<void(ModelFeature)>;

    // Reads go to this scope from now on, not to the scope it opened in, until it ends.
    explicit ReadingScope(FirstRead firstRead = {});
    ~ReadingScope();
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

    // The features read since the scope opened.
    ModelFeatures reads() const { return reads_; }

    // Records `feature` in the innermost open scope; nothing when none is open.
    static void record(ModelFeature feature);

    // While it lives, nothing is recorded: the model reading its own features to answer a
    // question, or to watch the answers, is not the reader's read.
    class Unrecorded {
    public:
        Unrecorded();
        ~Unrecorded();
        Unrecorded(const Unrecorded&) = delete;
        Unrecorded& operator=(const Unrecorded&) = delete;

    private:
        ReadingScope* paused_;
    };

private:
    ReadingScope* outer_;
    FirstRead firstRead_;
    ModelFeatures reads_;
};

// `object`, recorded as a read of `feature`: what each of the model's accessors returns.
template <class Feature> Feature& recorded(ModelFeature feature, Feature& object) {
    ReadingScope::record(feature);
    return object;
}

// One question about the workspace asked: it records the workspace questions, whose change
// signal tells when an answer differs, and leaves the reads it makes to answer unrecorded.
class WorkspaceQuestionAsked {
public:
    WorkspaceQuestionAsked() {
        ReadingScope::record(ModelFeature::workspaceQuestions);
        answering_.emplace();
    }

private:
    std::optional<ReadingScope::Unrecorded> answering_;
};

} // namespace wynfold
