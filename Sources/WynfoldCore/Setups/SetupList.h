// The saved setups as one shared, immutable list: a copy shares every setup, and a change makes a
// new list that shares all setups but the one it replaces. A file near the size limit holds tens
// of thousands of setups, and the model, the views and a restore each read the list; copying it
// for each of them cost more than reading the file. The list is kept in runs of setups with their
// ids beside them: a change copies one run and the table of runs, not a pointer to every setup
// (a restore changes the list after every window), and a look-up by id reads the ids alone.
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
    // Every run but the last holds `runLength` setups, so a position says its run.
    struct Run {
        std::vector<UUID> ids;
        std::vector<Shared> setups;
    };
    using Runs = std::vector<std::shared_ptr<const Run>>;
    struct Storage {
        Runs runs;
        std::size_t size = 0;
    };
    static constexpr std::size_t runLength = 256;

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
        const_iterator(const Storage* storage, std::size_t at)
            : storage_(storage)
            , at_(at) {}

        reference operator*() const { return *shared(); }
        pointer operator->() const { return shared().get(); }
        reference operator[](difference_type offset) const { return *(*this + offset); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(storage_, at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(storage_, at_--); }
        const_iterator& operator+=(difference_type offset) {
            at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + offset);
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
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
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;
        friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

    private:
        const Shared& shared() const {
            return storage_->runs[at_ / runLength]->setups[at_ % runLength];
        }

        const Storage* storage_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = SavedSetup;
    using size_type = std::size_t;

    SetupList() = default;
    // Takes the setups over; a list built in place (a decoded file, a test's fixture) becomes
    // the shared one here.
    SetupList(std::vector<SavedSetup> setups); // NOLINT(google-explicit-constructor)
    SetupList(std::initializer_list<SavedSetup> setups);

    const_iterator begin() const { return const_iterator(&storage(), 0); }
    const_iterator end() const { return const_iterator(&storage(), size()); }
    std::size_t size() const { return storage().size; }
    bool empty() const { return size() == 0; }
    const SavedSetup& operator[](std::size_t index) const { return *sharedAt(index); }
    const SavedSetup& front() const { return (*this)[0]; }
    const SavedSetup& back() const { return (*this)[size() - 1]; }

    // The setup with `id`, or null; the pointer lives as long as a list that holds it.
    const SavedSetup* find(const UUID& id) const;
    // The setup at `index`, kept alive by whoever holds it, whatever becomes of the list.
    std::shared_ptr<const SavedSetup> shared(std::size_t index) const;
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
    explicit SetupList(std::vector<Shared> setups);
    explicit SetupList(Storage storage);
    const Storage& storage() const;
    const Shared& sharedAt(std::size_t index) const {
        return storage().runs[index / runLength]->setups[index % runLength];
    }
    // The runs of `setups`, each but the last `runLength` long.
    static Runs runsOf(std::vector<Shared> setups);

    std::shared_ptr<const Storage> storage_;
};

} // namespace wynfold
