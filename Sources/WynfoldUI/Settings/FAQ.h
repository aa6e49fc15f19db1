// The frequently asked questions of the Help section: texts under three headings that follow
// what the build offers, one question open at a time, and the places in the app some answers
// lead to.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

enum class FAQAction {
    restore,     // the Restore section of Settings
    permissions, // the Permissions section of Settings
    updates,     // the General section of Settings
    activity,    // the Activity page
};

struct FAQQuestion {
    std::string id; // unique over the whole list
    std::string title;
    std::string answer;
    std::optional<FAQAction> action;
};

struct FAQGroup {
    std::string id;
    std::string title;
    std::string icon; // a symbol name
    std::vector<FAQQuestion> questions;
};

// What this copy of Wynfold was built with, which some answers follow: Help points only at
// commands and addresses the build has.
struct FAQBuild {
    bool updatesConfigured = false; // the build checks an update feed
    std::string supportAddress;     // the feedback address; empty when the build has none

    static FAQBuild of(const WynfoldModel& model);
};

// The groups in display order; they never change while the app runs.
std::vector<FAQGroup> faqGroups(const FAQBuild& build);

// The button title under an answer, e.g. "Open restore settings".
std::string_view title(FAQAction action);

// The open question after the user opened (`expanded` true) or closed the question `id`: opening
// one closes any other, closing the open one leaves none open.
std::optional<std::string> expandedQuestionAfter(const std::optional<std::string>& expanded,
                                                 const std::string& id, bool opened);

// Takes the user where the answer points. "Open update settings" does nothing while a setup
// editor, a restore review or the window-access help is open.
void openFAQAction(WynfoldModel& model, FAQAction action);

} // namespace wynfold::ui
