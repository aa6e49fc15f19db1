#include "WynfoldCore/Text/CaseAndDiacriticFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace wynfold {

std::string foldingCaseAndDiacritics(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfd = icu::Normalizer2::getNFDInstance(status);
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    auto folded = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (U_SUCCESS(status)) {
        // Folding can produce text that is no longer decomposed (ß → ss is fine, but İ → i + dot
        // is not), so decompose both before and after, then drop the marks that carry diacritics.
        folded = nfd->normalize(folded, status);
        folded.foldCase(U_FOLD_CASE_DEFAULT);
        folded = nfd->normalize(folded, status);
    }
    icu::UnicodeString bare;
    for (int32_t index = 0; index < folded.length(); index = folded.moveIndex32(index, 1)) {
        const auto character = folded.char32At(index);
        if (u_charType(character) != U_NON_SPACING_MARK)
            bare.append(character);
    }
    if (U_SUCCESS(status))
        bare = nfc->normalize(bare, status);
    std::string result;
    bare.toUTF8String(result);
    return result;
}

bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view search) {
    const auto needle = foldingCaseAndDiacritics(search);
    if (needle.empty())
        return false;
    return foldingCaseAndDiacritics(text).find(needle) != std::string::npos;
}

} // namespace wynfold
