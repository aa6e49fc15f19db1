// The order people expect in lists of names, as file managers sort file names: by the rules of a
// locale, ignoring letter case and character width, with runs of digits compared as numbers, so
// "App 2" comes before "App 10". Diacritics still count ("a" before "á").
#pragma once

#include <compare>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace wynfold {

class LocalizedStandardOrder {
public:
    // `localeID` is an ICU locale id such as "en_US" or "de_DE"; the app passes the user's
    // locale, tests a fixed one. An unknown locale orders as the root locale.
    explicit LocalizedStandardOrder(std::string localeID);

    const std::string& localeID() const { return localeID_; }

    // Equivalent means the names differ at most in case or width; callers that need a stable
    // result sort stably.
    std::weak_ordering compare(std::string_view left, std::string_view right) const;

    // A strict weak order for sorting.
    bool operator()(std::string_view left, std::string_view right) const {
        return compare(left, right) < 0;
    }

private:
    std::string localeID_;
    // Shared between copies: comparing does not change a collator.
    std::shared_ptr<const icu::Collator> collator_;
};

} // namespace wynfold
