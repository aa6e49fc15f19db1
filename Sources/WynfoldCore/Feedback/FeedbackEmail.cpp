/*
 * Builds the mail's texts from its topic, message and optional diagnostics. Both the copyable mail
 * and the link take their content from the same body, so they can't drift apart.
 */
#include "WynfoldCore/Feedback/FeedbackEmail.h"

#include "WynfoldCore/Feedback/PercentEncoding.h"
#include "WynfoldCore/Text/Trimming.h"

namespace wynfold {

std::string FeedbackEmail::body() const {
    auto text = trimmingWhitespaceAndNewlines(message);
    if (text.empty())
        text = "Hi Wynfold,\n\n";
    // The user's choice and the facts themselves are both needed; either alone adds nothing.
    if (includeDiagnostics && diagnostics)
        text += "\n\nDetails\n" + diagnostics->text;
    return text;
}

std::string FeedbackEmail::copyText(std::string_view supportAddress) const {
    std::string text;
    if (!supportAddress.empty())
        text += "To: " + std::string(supportAddress) + "\n";
    text += "Subject: " + std::string(subject(kind)) + "\n\n";
    return text + body();
}

std::optional<std::string> FeedbackEmail::mailtoLink(std::string_view supportAddress) const {
    if (supportAddress.empty())
        return std::nullopt;
    auto link = "mailto:" + std::string(supportAddress) +
                "?subject=" + percentEncodedUnreserved(subject(kind)) +
                "&body=" + percentEncodedUnreserved(body());
    // Measured after encoding, where one byte can take three; a link of exactly the limit still
    // passes.
    if (link.size() > linkLimit)
        return std::nullopt;
    return link;
}

} // namespace wynfold
