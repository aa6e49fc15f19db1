// The saved setups as one shared, immutable list: a copy shares every setup, and a change makes a
// new list that shares all setups but the one it replaces. A file near the size limit holds tens
// of thousands of setups, and the model, the views and a restore each read the list; copying it
// for each of them cost more than reading the file.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace wynfold {

class SetupList {
    using Shared = std::shared_ptr<const SavedSetup>;
    using Entries = std::vector<Shared>;

public:
    // Walks the setups in the list's order, as `const SavedSetup&`.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = SavedSetup;
        using difference_type = std::ptrdiff_t;
        using reference = const SavedSetup&;
        using pointer = const SavedSetup*;

        const_iterator() = default;
        explicit const_iterator(Entries::const_iterator at)
            : at_(at) {}

        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        reference operator[](difference_type offset) const { return *at_[offset]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(at_--); }
        const_iterator& operator+=(difference_type offset) {
            at_ += offset;
            return *this;
        }
        const_iterator& operator-=(difference_type offset) {
            at_ -= offset;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type offset) {
            return it += offset;
        }
        friend const_iterator operator+(difference_type offset, const_iterator it) {
            return it += offset;
        }
        friend const_iterator operator-(const_iterator it, difference_type offset) {
            return it -= offset;
        }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.at_ - b.at_;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;
        friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

    private:
        Entries::const_iterator at_;
    };
    using iterator = const_iterator;
    using value_type = SavedSetup;
    using size_type = std::size_t;

    SetupList() = default;
    // Takes the setups over; a list built in place (a decoded file, a test's fixture) becomes
    // the shared one here.
    SetupList(std::vector<SavedSetup> setups); // NOLINT(google-explicit-constructor)
    SetupList(std::initializer_list<SavedSetup> setups);

    const_iterator begin() const { return const_iterator(entries().begin()); }
    const_iterator end() const { return const_iterator(entries().end()); }
    std::size_t size() const { return entries().size(); }
    bool empty() const { return entries().empty(); }
    const SavedSetup& operator[](std::size_t index) const { return *entries()[index]; }
    const SavedSetup& front() const { return *entries().front(); }
    const SavedSetup& back() const { return *entries().back(); }

    // The setup with `id`, or null; the pointer lives as long as a list that holds it.
    const SavedSetup* find(const UUID& id) const;
    // The setup at `index`, kept alive by whoever holds it, whatever becomes of the list.
    std::shared_ptr<const SavedSetup> shared(std::size_t index) const {
        return entries().at(index);
    }
    std::optional<std::size_t> indexOf(const UUID& id) const;

    // New lists that share every setup they keep with this one.
    SetupList appending(SavedSetup setup) const;
    SetupList replacing(std::size_t index, SavedSetup setup) const;
    SetupList removing(std::size_t index) const;

    // A copy of every setup, for a caller that needs them as plain values.
    std::vector<SavedSetup> values() const;

    // Lists that share their setups compare without reading them.
    friend bool operator==(const SetupList& a, const SetupList& b);

private:
    explicit SetupList(Entries entries);
    const Entries& entries() const;

    std::shared_ptr<const Entries> entries_;
};

} // namespace wynfold
