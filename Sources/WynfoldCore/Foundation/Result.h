// A value or the error that prevented it; errors carry the sentence the user sees.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace wynfold {

// Wraps an error so that a Result can be built from it even when the value and the
// error have the same type.
template <class E> struct Failure { E error; };

template <class E> Failure<std::decay_t<E>> failure(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E> class [[nodiscard]] Result {
public:
    Result(T value)
        : storage_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure<E> failed)
        : storage_(std::in_place_index<1>, std::move(failed.error)) {}

    bool ok() const { return storage_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(storage_); }
    const T& value() const& { return std::get<0>(storage_); }
    T&& value() && { return std::get<0>(std::move(storage_)); }
    const E& error() const { return std::get<1>(storage_); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, E> storage_;
};

// An operation that produces nothing but can fail.
template <class E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failed)
        : error_(std::move(failed.error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const E& error() const { return *error_; }

private:
    std::optional<E> error_;
};

} // namespace wynfold
