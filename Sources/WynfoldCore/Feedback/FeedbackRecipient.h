// Where feedback goes, in the words of the form, its notices and Help. A build made without a
// support address has no recipient to name, so its texts say so and what the copied mail is for
// instead of pointing at a mail app that would send it nowhere.
#pragma once

#include <string>
#include <string_view>

namespace wynfold::feedbackRecipient {

// The line under the form's title: "To: " and the address, or why there is none.
std::string recipientLine(std::string_view supportAddress);
// The note under the message field about screenshots.
std::string screenshotNote(std::string_view supportAddress);
// The notice after the mail was copied.
std::string copiedNotice(std::string_view supportAddress);
// Help's last step for a window that did not restore.
std::string problemReportStep(std::string_view supportAddress);

} // namespace wynfold::feedbackRecipient
