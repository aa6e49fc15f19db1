#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace wynfold {
namespace {

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

std::string canonicallyComposed(std::string_view text) {
    // ASCII is its own composed form; most ids and names are ASCII, so skip ICU for them.
    if (isASCII(text))
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    const auto source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const auto composed = U_SUCCESS(status) ? nfc->normalize(source, status) : source;
    std::string result;
    (U_SUCCESS(status) ? composed : source).toUTF8String(result);
    return result;
}

std::weak_ordering comparePlainText(std::string_view left, std::string_view right) {
    // UTF-8 byte order is code-point order, so composed texts compare bytewise.
    const auto order = isASCII(left) && isASCII(right)
                           ? left.compare(right)
                           : canonicallyComposed(left).compare(canonicallyComposed(right));
    return order < 0 ? std::weak_ordering::less
                     : (order > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
}

bool plainTextEqual(std::string_view left, std::string_view right) {
    return comparePlainText(left, right) == 0;
}

} // namespace wynfold
