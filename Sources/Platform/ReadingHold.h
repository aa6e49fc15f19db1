// While it lives, the backend answers from one reading of the desktop: the changes that others
// make wait for the hold to end, and what the backend itself asked for is read as ever. One
// inventory then reads the desktop once, however many windows it asks about, and a storm of
// windows appearing costs one reading, not one for every question asked during it.
#pragma once

#include <functional>
#include <utility>

namespace wynfold::platform {

class ReadingHold {
public:
    ReadingHold() = default;
    explicit ReadingHold(std::function<void()> release)
        : release_(std::move(release)) {}
    ReadingHold(ReadingHold&& other) noexcept
        : release_(std::exchange(other.release_, nullptr)) {}
    ReadingHold(const ReadingHold&) = delete;
    ReadingHold& operator=(const ReadingHold&) = delete;
    ReadingHold& operator=(ReadingHold&&) = delete;
    ~ReadingHold() {
        if (release_)
            release_();
    }

private:
    std::function<void()> release_;
};

} // namespace wynfold::platform
