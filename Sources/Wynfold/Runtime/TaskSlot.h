// The model's one running operation (a restore, a window move or an undo): started with a fresh
// cancellation token, cancelled by "Stop restore", Escape or a screen change.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <stop_token>

namespace wynfold {

class TaskSlot {
public:
    using Operation = std::function<QCoro::Task<void>(std::stop_token)>;
    // Called when the operation ends: no error, a CancellationError, or what it threw.
    using Completion = std::function<void(std::exception_ptr)>;

    TaskSlot() = default;
    TaskSlot(const TaskSlot&) = delete;
    TaskSlot& operator=(const TaskSlot&) = delete;
    ~TaskSlot() { cancel(); }

    bool isRunning() const { return state_->running; }

    // Starts the operation at once; it runs until its first wait before this returns. Refused
    // (false) while another operation runs.
    bool start(Operation operation, Completion completion = {});
    // Asks the running operation to stop; it ends at its next cancellation check.
    void cancel();

private:
    struct State {
        bool running = false;
        std::stop_source source;
    };

    static QCoro::Task<void> run(std::shared_ptr<State> state, Operation operation,
                                 Completion completion);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace wynfold
