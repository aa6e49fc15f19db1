// The elements of other apps' trees on the accessibility bus, as element handles: each object
// (its owner's bus name and its object path) gets one number for as long as the table keeps it,
// so that two handles of the same object compare equal.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace wynfold::platform::x11 {

// An object on the accessibility bus.
struct ATSPIReference {
    std::string busName; // the unique name of the app's connection, e.g. ":1.42"
    std::string path;    // e.g. "/org/a11y/atspi/accessible/17"

    auto operator<=>(const ATSPIReference&) const = default;
};

class ATSPIElementTable {
public:
    // The most objects kept. A full table starts over: the handles it gave out before then
    // name no object any more, as handles of elements that went away do, and new numbers never
    // repeat old ones.
    static constexpr std::size_t capacity = 1u << 16;

    // The object's number, given when it is first seen; below 2^56.
    std::uint64_t number(const ATSPIReference& reference);
    // The object a number stands for; absent when the table never gave it or forgot it.
    std::optional<ATSPIReference> reference(std::uint64_t number) const;

private:
    std::uint64_t next_ = 1;
    std::map<ATSPIReference, std::uint64_t> numbers_;
    std::map<std::uint64_t, ATSPIReference> references_;
};

} // namespace wynfold::platform::x11
