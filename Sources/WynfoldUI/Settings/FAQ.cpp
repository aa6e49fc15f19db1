/*
 * Builds the help list as plain data and holds the rules for using it, without any widgets. The
 * build's facts are read from the model once, and two answers depend on them: the one about
 * updates and the one about windows that did not restore. Question ids tie the list to the rule
 * for the open question, so a duplicate id would make two questions count as one. Only
 * openFAQAction changes the model.
 */
#include "WynfoldUI/Settings/FAQ.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Feedback/FeedbackRecipient.h"
#include "WynfoldUI/Settings/Updates/UpdatePanelPlan.h"

namespace wynfold::ui {

namespace {

// The id and title are the same in both cases, so the question keeps its place in the list; only
// the answer and its action differ.
FAQQuestion updatesQuestion(bool updatesConfigured) {
    FAQQuestion question{.id = "updates", .title = "Where do I check for app updates?"};
    // Closes both answers, so the promise about saved setups reads the same whether or not updates
    // are configured.
    const std::string keptSetups = "Your saved setups are stored separately from the app and are "
                                   "kept when an update replaces it.";
    // A build without an update feed has no command to point at: it says how it is updated.
    if (!updatesConfigured) {
        // The constant is turned into a std::string first so that the pieces after it can be
        // joined with +. The action stays empty, which means no button under this answer.
        question.answer = std::string(updatedWhereInstalled) +
                          " It does not check for updates itself. " + keptSetups;
        return question;
    }
    question.answer = "Use Check for updates in the tray, or open General settings. Available "
                      "updates, release notes, and installation stay inside the app. Automatic "
                      "checks are optional. " +
                      keptSetups;
    question.action = FAQAction::updates;
    return question;
}

} // namespace

// Copies the two facts into a plain struct, so faqGroups needs no model and can be given any
// combination of values.
FAQBuild FAQBuild::of(const WynfoldModel& model) {
    return FAQBuild{.updatesConfigured = model.appUpdates().isConfigured(),
                    .supportAddress = model.build().supportAddress};
}

// The braces fill the structs by position: id, title and icon, then the questions, each as id,
// title, answer and action. Reordering the members in the header would therefore shift texts into
// the wrong fields. Neighbouring string literals join with nothing between them, so a piece that
// continues in the next line has to carry its own space. Each call builds a new list that the
// caller owns.
std::vector<FAQGroup> faqGroups(const FAQBuild& build) {
    return {
        {"setups",
         "Setups",
         "square.stack.3d.up",
         {{"saved-content", "What does a setup remember?",
           "A setup remembers your apps and windows, their positions and sizes, and which screen "
           "and Desktop they belong to. Restore brings those windows back to their saved "
           "destinations, positions, and sizes, adapting the arrangement to your connected "
           "screens.",
           std::nullopt},
          {"update-setup", "How do I keep changes to a setup?",
           "Choose Update setup on Home or Update from the setup’s menu. Review the app-by-app "
           "preview of added or removed windows and changes to their screens, Desktops, "
           "positions, or sizes, then confirm. Updating saves the current arrangement. You can "
           "undo the latest update during the same app session.",
           std::nullopt},
          {"closed-apps", "Will restoring open closed apps?",
           "Yes, by default. Change Open closed apps in Restore settings, or override it for one "
           "setup from that setup’s options menu. Wynfold also reopens recognized Chromium and "
           "Google Chrome profiles saved with the setup. Each app controls which documents "
           "and tabs reopen.",
           FAQAction::restore}}},
        {"screens",
         "Screens & Desktops",
         "display.2",
         {{"different-screens", "Can I use a setup with different screens?",
           "Yes. When you restore, Wynfold matches the saved screens to the screens connected "
           "now. If a match is unclear, you choose where those windows should go. With one "
           "screen, the app groups can share that screen across Desktops. Your choices are "
           "remembered for that screen combination.",
           std::nullopt},
          {"missing-desktops", "Do I need to create Desktops first?",
           "No. Wynfold uses available Desktops and creates any that are needed to keep your "
           "saved app groups together. It follows saved Desktops even when this desktop "
           "environment changes their order, so their displayed numbers may change.",
           std::nullopt},
          {"extra-desktops", "Why are extra Desktops sometimes kept?",
           "After a successful restore, Wynfold removes extra empty Desktops on the screens used "
           "by the setup. A Desktop stays if it contains windows or Wynfold cannot confirm that "
           "removing it is safe. The last Desktop also stays. Other apps are left open. The "
           "restore result reports extra Desktops kept because they contain windows or could "
           "not be checked.",
           std::nullopt}}},
        {"answers",
         "Restoring & updates",
         "questionmark.circle",
         {{"window-matching", "Why am I asked to choose a window?",
           "Wynfold matches windows using their identities, Chromium and Google Chrome profiles, "
           "documents, and titles. Windows from an app sharing one saved destination are matched "
           "automatically. "
           "If windows have different destinations and the match is unclear, choose which window "
           "goes where. Open missing windows in the app and use Check again to refresh the "
           "choices.",
           std::nullopt},
          {"window-not-restored", "Why didn’t a window restore?",
           "Select Unavailable or Incomplete in the restore result to see the affected windows "
           "and their reasons. Activity keeps these details for each restore during the current "
           "app session. Open a missing window or follow the guidance, then restore again. " +
               feedbackRecipient::problemReportStep(build.supportAddress),
           FAQAction::activity},
          {"window-access", "What if Wynfold can’t access my windows?",
           "Open Permissions to check window access and see the steps for your window manager. "
           "If access is already there but windows are still unavailable, the same page "
           "includes steps to repair it.",
           FAQAction::permissions},
          {"automatic-restore", "Does a setup restore at login or when I dock?",
           "You choose when to restore. After signing in or changing screens, select a setup "
           "from Home or the tray and choose Restore. Launch at login starts Wynfold so it’s "
           "ready when you need it.",
           std::nullopt},
          updatesQuestion(build.updatesConfigured)}}};
}

// The views refer to string literals, so they stay valid for the whole run of the program.
std::string_view title(FAQAction action) {
    // There is no default case, which lets the compiler warn when a new action has no title.
    switch (action) {
    case FAQAction::restore:
        return "Open restore settings";
    case FAQAction::permissions:
        return "Check window access";
    case FAQAction::updates:
        return "Open update settings";
    case FAQAction::activity:
        return "View activity";
    }
    // Reached only with a value outside the enumeration; the title is then empty.
    return {};
}

// With "a" open, opening "b" gives "b", and closing "b" then gives none. A close of "a" that
// arrives once "b" is open leaves "b", so folding the previous question cannot clear the new one.
std::optional<std::string> expandedQuestionAfter(const std::optional<std::string>& expanded,
                                                 const std::string& id, bool opened) {
    if (opened)
        return id;
    // An empty optional never equals an id, so closing a question while none is open falls through
    // and stays none.
    if (expanded == id)
        return std::nullopt;
    return expanded;
}

void openFAQAction(WynfoldModel& model, FAQAction action) {
    switch (action) {
    case FAQAction::restore:
        model.navigation().setSettingsSection(SettingsSection::restore);
        return;
    case FAQAction::permissions:
        model.navigation().setSettingsSection(SettingsSection::permissions);
        return;
    case FAQAction::updates:
        // Checked before anything is changed, so a refusal leaves both the section and the page as
        // they were.
        if (!model.canShowSettings())
            return;
        // The section is set before the page, so General is already chosen by the time Settings is
        // selected.
        model.navigation().setSettingsSection(SettingsSection::general);
        model.navigation().setSelectedSection(AppSection::settings);
        return;
    case FAQAction::activity:
        // Activity is a page of its own, so no settings section is touched.
        model.navigation().setSelectedSection(AppSection::activity);
        return;
    }
}

} // namespace wynfold::ui
