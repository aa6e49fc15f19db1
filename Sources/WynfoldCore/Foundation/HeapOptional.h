// An optional value kept on the heap: a record that holds a large value only now and then takes
// one pointer's room for it, not the value's. Reads and writes as `std::optional` does, and
// copies its value as a value.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace wynfold {

template <class T> class HeapOptional {
public:
    HeapOptional() = default;
    HeapOptional(std::nullopt_t) {} // NOLINT(google-explicit-constructor)
    HeapOptional(T value)           // NOLINT(google-explicit-constructor)
        : value_(std::make_unique<T>(std::move(value))) {}
    HeapOptional(std::optional<T> value) // NOLINT(google-explicit-constructor)
        : value_(value ? std::make_unique<T>(std::move(*value)) : nullptr) {}
    HeapOptional(const HeapOptional& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    HeapOptional(HeapOptional&&) noexcept = default;
    ~HeapOptional() = default;

    HeapOptional& operator=(const HeapOptional& other) {
        if (this != &other)
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    HeapOptional& operator=(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(std::nullopt_t) {
        value_.reset();
        return *this;
    }

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    T& value() {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    const T& value() const {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    template <class U> T value_or(U&& fallback) const {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }
    void reset() { value_.reset(); }
    template <class... Arguments> T& emplace(Arguments&&... arguments) {
        value_ = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        return *value_;
    }

    // A plain optional holding a copy. Never made unasked: a function taking a plain optional
    // by reference would get a temporary copy, and a pointer into it would outlive it.
    std::optional<T> copied() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }

    friend bool operator==(const HeapOptional& a, const HeapOptional& b) {
        if (!a || !b)
            return !a && !b;
        return *a == *b;
    }
    friend bool operator==(const HeapOptional& a, std::nullopt_t) { return !a; }
    friend bool operator==(const HeapOptional& a, const std::optional<T>& b) {
        if (!a || !b)
            return !a && !b;
        return *a == *b;
    }
    friend bool operator==(const HeapOptional& a, const T& b) { return a && *a == b; }

private:
    std::unique_ptr<T> value_;
};

} // namespace wynfold
