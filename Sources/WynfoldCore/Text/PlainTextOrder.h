// Plain text order: texts are equal when canonically equivalent, otherwise ordered by the Unicode
// code points of their canonically composed forms. Case-sensitive, no locale, no numeric order.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace wynfold {

// The canonically composed (NFC) form of UTF-8 text; invalid bytes become U+FFFD.
std::string canonicallyComposed(std::string_view text);

// Upper case sorts before lower case, "App 10" before "App 2", a proper prefix first.
std::weak_ordering comparePlainText(std::string_view left, std::string_view right);

// True when the two texts are canonically equivalent ("é" composed or as e + accent).
bool plainTextEqual(std::string_view left, std::string_view right);

// A strict weak order for sorting and ordered containers.
struct PlainTextLess {
    bool operator()(std::string_view left, std::string_view right) const {
        return comparePlainText(left, right) < 0;
    }
};

} // namespace wynfold
