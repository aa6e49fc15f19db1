/*
 * Orders names by an ICU collator that the constructor builds and configures once and that
 * `compare` afterwards only reads. A locale for which no collator can be made therefore shows up
 * as an exception at construction, before anything is sorted.
 */
#include "WynfoldCore/Text/LocalizedStandardOrder.h"

#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/locid.h>

namespace wynfold {
namespace {

std::shared_ptr<const icu::Collator> makeCollator(const std::string& localeID) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale::createCanonical(localeID.c_str()), status));
    // Falling back to the root collator sets only a warning in `status`, which `U_FAILURE` does
    // not count, so an unknown locale passes here.
    if (U_FAILURE(status) || !collator)
        // Only a broken ICU installation lacks the root collator that unknown locales fall back to.
        throw std::runtime_error("No collator is available for the locale " + localeID + ": " +
                                 u_errorName(status));
    // Secondary strength ignores case and width but keeps diacritics.
    collator->setStrength(icu::Collator::SECONDARY);
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    return collator;
}

} // namespace

// The collator is made from the member `localeID_`, since the parameter has been moved from by
// then; this relies on `localeID_` being declared before `collator_`.
LocalizedStandardOrder::LocalizedStandardOrder(std::string localeID)
    : localeID_(std::move(localeID))
    , collator_(makeCollator(localeID_)) {}

std::weak_ordering LocalizedStandardOrder::compare(std::string_view left,
                                                   std::string_view right) const {
    UErrorCode status = U_ZERO_ERROR;
    const auto result = collator_->compareUTF8(
        icu::StringPiece(left.data(), static_cast<int32_t>(left.size())),
        icu::StringPiece(right.data(), static_cast<int32_t>(right.size())), status);
    if (result == UCOL_LESS)
        return std::weak_ordering::less;
    if (result == UCOL_GREATER)
        return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

} // namespace wynfold
