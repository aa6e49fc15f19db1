/*
 * Runs one coroutine at a time on a state shared with the slot, so an operation that outlives the
 * slot still has its flag and stop source.
 */
#include "Wynfold/Runtime/TaskSlot.h"

namespace wynfold {

bool TaskSlot::start(Operation operation, Completion completion) {
    if (state_->running)
        return false;
    state_->running = true;
    // A stop request cannot be withdrawn, so each run needs a new source.
    state_->source = std::stop_source();
    // The task keeps itself alive until it ends; nothing needs to hold it.
    run(state_, std::move(operation), std::move(completion));
    return true;
}

void TaskSlot::cancel() {
    if (state_->running)
        state_->source.request_stop();
}

QCoro::Task<void> TaskSlot::run(std::shared_ptr<State> state, Operation operation,
                                Completion completion) {
    std::exception_ptr error;
    try {
        co_await operation(state->source.get_token());
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared before the completion, which may then start the next operation itself.
    state->running = false;
    if (completion)
        completion(error);
}

} // namespace wynfold
