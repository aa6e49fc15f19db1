/*
 * Chooses the wording about where feedback goes by one test, whether the support address is empty.
 * Each function is independent and makes the test itself, so a change to what counts as having no
 * address must be made in all four. The texts are returned as owned strings, so they stay valid
 * after the address passed in is gone.
 */
#include "WynfoldCore/Feedback/FeedbackRecipient.h"

namespace wynfold::feedbackRecipient {

std::string recipientLine(std::string_view supportAddress) {
    if (supportAddress.empty())
        return "This copy of Wynfold has no feedback address. Copy the email to paste your "
               "message, and any details you include, into a report to whoever provides your "
               "copy, such as your distribution’s bug tracker.";
    return "To: " + std::string(supportAddress);
}

std::string screenshotNote(std::string_view supportAddress) {
    if (supportAddress.empty())
        return "Attach screenshots to the report you paste it into.";
    return "Attach screenshots in your email app.";
}

std::string copiedNotice(std::string_view supportAddress) {
    if (supportAddress.empty())
        return "Email copied, without a recipient: this copy of Wynfold has no feedback address. "
               "Paste it into a report to whoever provides your copy.";
    return "Email copied. Paste it into your email app and send it to " +
           std::string(supportAddress) + ".";
}

// Only the presence of the address matters here; the address itself is not shown.
std::string problemReportStep(std::string_view supportAddress) {
    if (supportAddress.empty())
        return "Use Report this problem in the details to copy a report with the restore’s "
               "details.";
    return "Use Report this problem in the details to email Wynfold.";
}

} // namespace wynfold::feedbackRecipient
