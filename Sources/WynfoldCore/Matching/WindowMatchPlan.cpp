#include "WynfoldCore/Matching/WindowMatchPlan.h"

#include "WynfoldCore/Setups/SavedDesktopKey.h"
#include "WynfoldCore/Text/PlainTextOrder.h"
#include "WynfoldCore/Text/Trimming.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace wynfold {
namespace {

using WindowNumber = std::uint32_t;
// Positions in the saved or the live facts, in list order.
using Members = std::vector<std::size_t>;

// The text clues a window is recognised by, in the order the passes try them.
enum class Clue : std::size_t { document, accessibilityIdentifier, title };
constexpr std::size_t clueCount = 3;

// A clue as the passes compare it: trimmed and canonically composed, absent when blank.
std::optional<std::string> comparable(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    auto trimmed = trimmingWhitespaceAndNewlines(*text);
    if (trimmed.empty())
        return std::nullopt;
    return canonicallyComposed(trimmed);
}

// An identity is a plain optional on a live window and a heap-kept one on a saved window.
template <class Identity> std::optional<std::string> profileFolder(const Identity& identity) {
    if (!identity || !identity->browserProfile)
        return std::nullopt;
    return identity->browserProfile->directory;
}

template <class Identity>
std::array<std::optional<std::string>, clueCount> clues(const Identity& identity,
                                                        const std::optional<std::string>& title) {
    return {comparable(identity ? identity->document : std::nullopt),
            comparable(identity ? identity->accessibilityIdentifier : std::nullopt),
            comparable(title)};
}

// Without a record of the last restore, the saved window itself is the best guess of the live
// window it was: its app may never have been relaunched.
RestoreWindow rememberedWindow(const SavedAssignment& saved) {
    if (saved.lastMatchedWindow)
        return *saved.lastMatchedWindow;
    return RestoreWindow{saved.id,         saved.pid,         saved.bundleID,
                         saved.launchDate, saved.windowTitle, std::nullopt};
}

// The single member that passes the test; nothing when none or several do.
template <class Test> std::optional<std::size_t> onlyOne(const Members* members, const Test& test) {
    if (!members)
        return std::nullopt;
    std::optional<std::size_t> found;
    for (const std::size_t member : *members) {
        if (!test(member))
            continue;
        if (found)
            return std::nullopt;
        found = member;
    }
    return found;
}

template <class Key> const Members* find(const std::map<Key, Members>& index, const Key& key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second;
}

struct SavedFacts {
    const SavedAssignment* window = nullptr;
    std::optional<std::string> profileFolder;
    std::array<std::optional<std::string>, clueCount> clues;
    RestoreWindow remembered;
    bool answered = false;
    // Whether every saved window of its app and profile goes to one and the same Desktop.
    bool sharesDestination = false;
    // The pending saved windows of its app with its profile, when it has one.
    std::optional<std::size_t> profileGroup;
};

struct LiveFacts {
    const RestoreWindow* window = nullptr;
    std::optional<std::string> profileFolder;
    std::array<std::optional<std::string>, clueCount> clues;
    // The pending saved windows of its app saved with its profile, when there are any.
    std::optional<std::size_t> profileGroup;
};

// One computation of a plan: the facts of both sides, indexes that keep every pass close to
// linear, and the plan as it grows pass by pass.
class Matcher {
public:
    Matcher(const std::vector<SavedAssignment>& assignments,
            const std::vector<RestoreWindow>& windows,
            const std::map<WindowNumber, WindowNumber>& choices,
            const std::set<WindowNumber>& skipped, const CommandLineMatch& commandLines);

    WindowMatchPlan run() && {
        matchUserChoices();
        matchRememberedWindows();
        matchByClue(Clue::document);
        matchByClue(Clue::accessibilityIdentifier);
        matchByProfile();
        matchByClue(Clue::title);
        matchBySharedDestination();
        listLeftovers();
        return std::move(plan_);
    }

private:
    using AppAndProfile = std::pair<std::string, std::string>;
    // App, profile folder (absent where profiles play no part) and clue.
    using SavedClueKey = std::tuple<std::string, std::optional<std::string>, std::string>;
    using LiveClueKey = std::pair<std::string, std::string>;

    void indexSavedWindows(const std::vector<SavedAssignment>& assignments);
    void indexLiveWindows();

    void matchUserChoices();
    void matchRememberedWindows();
    void matchByClue(Clue clue);
    void matchByProfile();
    void matchBySharedDestination();
    void listLeftovers();
    // The live windows that a saved window left over could be, ascending.
    std::vector<WindowNumber> leftoverCandidates(const SavedFacts& saved) const;

    bool compatible(const SavedFacts& saved, const LiveFacts& live) const;
    bool automaticallyCompatible(const SavedFacts& saved, const LiveFacts& live) const;
    bool claimedOnlyOnce(const LiveFacts& live) const;
    SavedClueKey savedClueKey(const SavedFacts& saved, Clue clue) const;

    bool isMatched(const SavedFacts& saved) const { return matched_.contains(saved.window->id); }
    bool isUsed(const LiveFacts& live) const { return used_.contains(live.window->id); }
    // Passes 2 to 6 leave alone what is settled and what the user answered for.
    bool isOpen(const SavedFacts& saved) const { return !saved.answered && !isMatched(saved); }
    void match(const SavedFacts& saved, const LiveFacts& live);

    const std::map<WindowNumber, WindowNumber>& choices_;
    const CommandLineMatch& commandLines_;
    std::vector<SavedFacts> saved_; // the pending saved windows, in setup order
    std::vector<LiveFacts> live_;

    std::unordered_map<WindowNumber, Members> savedByNumber_;
    std::unordered_map<WindowNumber, Members> savedByRememberedNumber_;
    std::unordered_map<WindowNumber, Members> liveByNumber_;
    std::map<std::string, Members> liveByApp_; // ascending window number
    std::map<AppAndProfile, std::size_t> profileGroupIDs_;
    std::vector<Members> savedByProfileGroup_;
    std::vector<Members> liveByProfileGroup_;
    std::array<std::map<SavedClueKey, Members>, clueCount> savedByClue_;
    std::array<std::map<LiveClueKey, Members>, clueCount> liveByClue_;

    WindowMatchPlan plan_;
    std::unordered_set<WindowNumber> matched_;
    std::unordered_set<WindowNumber> used_;
    // Per profile group, how many of its saved windows are not matched yet.
    std::vector<std::size_t> unmatchedInProfileGroup_;
};

Matcher::Matcher(const std::vector<SavedAssignment>& assignments,
                 const std::vector<RestoreWindow>& windows,
                 const std::map<WindowNumber, WindowNumber>& choices,
                 const std::set<WindowNumber>& skipped, const CommandLineMatch& commandLines)
    : choices_(choices)
    , commandLines_(commandLines) {
    for (const SavedAssignment& assignment : assignments) {
        if (skipped.contains(assignment.id))
            continue;
        saved_.push_back(SavedFacts{
            .window = &assignment,
            .profileFolder = profileFolder(assignment.windowIdentity),
            .clues = clues(assignment.windowIdentity, assignment.windowTitle),
            .remembered = rememberedWindow(assignment),
            .answered = choices.contains(assignment.id),
        });
    }
    for (const RestoreWindow& window : windows)
        live_.push_back(LiveFacts{
            .window = &window,
            .profileFolder = profileFolder(window.identity),
            .clues = clues(window.identity, window.title),
        });
    indexSavedWindows(assignments);
    indexLiveWindows();
}

void Matcher::indexSavedWindows(const std::vector<SavedAssignment>& assignments) {
    // Skipped windows count here: they still say where the app's windows belong.
    struct Destination {
        SavedDesktopKey key;
        bool shared = true;
    };
    std::map<std::pair<std::string, std::optional<std::string>>, Destination> destinations;
    for (const SavedAssignment& assignment : assignments) {
        const auto key = SavedDesktopKey::of(assignment);
        auto [entry, inserted] = destinations.try_emplace(
            {assignment.bundleID, profileFolder(assignment.windowIdentity)}, Destination{key});
        if (!inserted && entry->second.key != key)
            entry->second.shared = false;
    }

    for (std::size_t index = 0; index < saved_.size(); ++index) {
        SavedFacts& saved = saved_[index];
        const std::string& app = saved.window->bundleID;
        saved.sharesDestination =
            !app.empty() && destinations.at({app, saved.profileFolder}).shared;
        savedByNumber_[saved.window->id].push_back(index);
        savedByRememberedNumber_[saved.remembered.id].push_back(index);
        if (saved.profileFolder) {
            const auto [group, inserted] =
                profileGroupIDs_.try_emplace({app, *saved.profileFolder}, profileGroupIDs_.size());
            if (inserted)
                savedByProfileGroup_.emplace_back();
            savedByProfileGroup_[group->second].push_back(index);
            saved.profileGroup = group->second;
        }
        for (std::size_t clue = 0; clue < clueCount; ++clue)
            if (saved.clues[clue])
                savedByClue_[clue][savedClueKey(saved, Clue(clue))].push_back(index);
    }
    unmatchedInProfileGroup_.resize(savedByProfileGroup_.size());
    for (std::size_t group = 0; group < savedByProfileGroup_.size(); ++group)
        unmatchedInProfileGroup_[group] = savedByProfileGroup_[group].size();
    liveByProfileGroup_.resize(savedByProfileGroup_.size());
}

void Matcher::indexLiveWindows() {
    for (std::size_t index = 0; index < live_.size(); ++index) {
        LiveFacts& live = live_[index];
        const std::string& app = live.window->bundleID;
        liveByNumber_[live.window->id].push_back(index);
        liveByApp_[app].push_back(index);
        if (live.profileFolder) {
            const auto group = profileGroupIDs_.find({app, *live.profileFolder});
            if (group != profileGroupIDs_.end()) {
                live.profileGroup = group->second;
                liveByProfileGroup_[group->second].push_back(index);
            }
        }
        for (std::size_t clue = 0; clue < clueCount; ++clue)
            if (live.clues[clue])
                liveByClue_[clue][{app, *live.clues[clue]}].push_back(index);
    }
    for (auto& [app, members] : liveByApp_)
        std::stable_sort(members.begin(), members.end(), [this](std::size_t a, std::size_t b) {
            return live_[a].window->id < live_[b].window->id;
        });
}

Matcher::SavedClueKey Matcher::savedClueKey(const SavedFacts& saved, Clue clue) const {
    // A title is counted across the app's profiles; document and identifier within one.
    const auto folder = clue == Clue::title ? std::nullopt : saved.profileFolder;
    return {saved.window->bundleID, folder, *saved.clues[std::size_t(clue)]};
}

bool Matcher::compatible(const SavedFacts& saved, const LiveFacts& live) const {
    const std::string& app = saved.window->bundleID;
    if (app.empty() || app != live.window->bundleID)
        return false;
    if (saved.profileFolder && saved.profileFolder != live.profileFolder)
        return false;
    return commandLines_.allows(*saved.window, *live.window);
}

bool Matcher::automaticallyCompatible(const SavedFacts& saved, const LiveFacts& live) const {
    if (!compatible(saved, live))
        return false;
    // Without its profile, a browser window could be any of the user's profiles: only the
    // user or the last restore can say which.
    if (!saved.profileFolder)
        return saved.window->bundleID != BrowserProfile::browserBundleID &&
               !(live.profileGroup && unmatchedInProfileGroup_[*live.profileGroup] > 0);
    return true;
}

void Matcher::match(const SavedFacts& saved, const LiveFacts& live) {
    plan_.matches.emplace(saved.window->id, live.window->id);
    matched_.insert(saved.window->id);
    used_.insert(live.window->id);
    for (const std::size_t index : savedByNumber_.at(saved.window->id))
        if (const auto group = saved_[index].profileGroup)
            --unmatchedInProfileGroup_[*group];
}

void Matcher::matchUserChoices() {
    std::unordered_map<WindowNumber, std::size_t> timesChosen;
    for (const auto& [savedNumber, liveNumber] : choices_)
        if (savedByNumber_.contains(savedNumber))
            ++timesChosen[liveNumber];
    for (const SavedFacts& saved : saved_) {
        if (!saved.answered || isMatched(saved))
            continue;
        // A live window that two answers name is a contradiction the user must settle.
        const WindowNumber chosen = choices_.at(saved.window->id);
        if (timesChosen[chosen] != 1 || !liveByNumber_.contains(chosen))
            continue;
        const LiveFacts& live = live_[liveByNumber_.at(chosen).front()];
        if (!isUsed(live) && compatible(saved, live))
            match(saved, live);
    }
}

bool Matcher::claimedOnlyOnce(const LiveFacts& live) const {
    // Every pending saved window counts, matched or answered: a live window that two saved
    // windows remember belongs to neither for sure.
    const auto claimants = savedByRememberedNumber_.find(live.window->id);
    if (claimants == savedByRememberedNumber_.end())
        return false;
    return onlyOne(&claimants->second,
                   [&](std::size_t index) {
                       const SavedFacts& saved = saved_[index];
                       return compatible(saved, live) &&
                              saved.remembered.hasSameIdentity(*live.window);
                   })
        .has_value();
}

void Matcher::matchRememberedWindows() {
    for (const SavedFacts& saved : saved_) {
        if (!isOpen(saved))
            continue;
        const auto sameNumber = liveByNumber_.find(saved.remembered.id);
        if (sameNumber == liveByNumber_.end())
            continue;
        for (const std::size_t index : sameNumber->second) {
            const LiveFacts& live = live_[index];
            if (!isUsed(live) && compatible(saved, live) &&
                live.window->hasSameIdentity(saved.remembered) && claimedOnlyOnce(live)) {
                match(saved, live);
                break;
            }
        }
    }
}

void Matcher::matchByClue(Clue clue) {
    const std::size_t c = std::size_t(clue);
    for (const SavedFacts& saved : saved_) {
        if (!isOpen(saved) || !saved.clues[c])
            continue;
        // Answered windows still count: their clue is as ambiguous as anyone's.
        const bool uniqueSaved =
            onlyOne(find(savedByClue_[c], savedClueKey(saved, clue)), [&](std::size_t index) {
                return !isMatched(saved_[index]);
            }).has_value();
        if (!uniqueSaved)
            continue;
        const auto live = onlyOne(find(liveByClue_[c], {saved.window->bundleID, *saved.clues[c]}),
                                  [&](std::size_t index) {
                                      return !isUsed(live_[index]) &&
                                             automaticallyCompatible(saved, live_[index]);
                                  });
        if (live)
            match(saved, live_[*live]);
    }
}

void Matcher::matchByProfile() {
    for (const SavedFacts& saved : saved_) {
        if (!isOpen(saved) || !saved.profileGroup)
            continue;
        const std::size_t group = *saved.profileGroup;
        if (unmatchedInProfileGroup_[group] != 1)
            continue;
        const auto live = onlyOne(&liveByProfileGroup_[group], [&](std::size_t index) {
            return !isUsed(live_[index]) && compatible(saved, live_[index]);
        });
        if (live)
            match(saved, live_[*live]);
    }
}

void Matcher::matchBySharedDestination() {
    // Where all of an app's saved windows go to one Desktop, any of its live windows will do;
    // pairing lowest numbers first makes the result repeatable.
    Members byNumber(saved_.size());
    std::iota(byNumber.begin(), byNumber.end(), std::size_t{0});
    std::stable_sort(byNumber.begin(), byNumber.end(), [this](std::size_t a, std::size_t b) {
        return saved_[a].window->id < saved_[b].window->id;
    });
    for (const std::size_t index : byNumber) {
        const SavedFacts& saved = saved_[index];
        if (!isOpen(saved) || !saved.sharesDestination)
            continue;
        const Members* appWindows = find(liveByApp_, saved.window->bundleID);
        if (!appWindows)
            continue;
        const auto first =
            std::find_if(appWindows->begin(), appWindows->end(), [&](std::size_t live) {
                return !isUsed(live_[live]) && automaticallyCompatible(saved, live_[live]);
            });
        if (first != appWindows->end())
            match(saved, live_[*first]);
    }
}

void Matcher::listLeftovers() {
    // Nothing is matched any more, so the candidates depend only on the app, the profile and the
    // command that decides: the many leftovers of one app share one list. A saved window that
    // processes were started for has a list of its own.
    using CandidateKey =
        std::tuple<std::string_view, std::optional<std::string>,
                   std::optional<std::vector<std::string>>, std::optional<WindowNumber>>;
    std::map<CandidateKey, std::vector<WindowNumber>> candidatesOf;
    for (const SavedFacts& saved : saved_) {
        const WindowNumber number = saved.window->id;
        // A number that appears twice in a setup is settled by its first window.
        if (isMatched(saved) || plan_.unresolved.contains(number) ||
            plan_.unavailable.contains(number))
            continue;
        const auto* command = CommandLineMatch::decidingCommand(*saved.window);
        auto [candidates, isNew] = candidatesOf.try_emplace(
            {saved.window->bundleID, saved.profileFolder,
             command ? std::optional(CommandLineMatch::comparedWords(*command)) : std::nullopt,
             commandLines_.hasStartedProcesses(number) ? std::optional(number) : std::nullopt});
        if (isNew)
            candidates->second = leftoverCandidates(saved);
        if (!candidates->second.empty() || saved.answered)
            plan_.unresolved.emplace(number, candidates->second);
        else
            plan_.unavailable.insert(number);
    }
}

std::vector<WindowNumber> Matcher::leftoverCandidates(const SavedFacts& saved) const {
    std::vector<WindowNumber> candidates;
    const Members* appWindows = find(liveByApp_, saved.window->bundleID);
    if (!appWindows)
        return candidates;
    candidates.reserve(appWindows->size());
    for (const std::size_t index : *appWindows) {
        const LiveFacts& live = live_[index];
        if (!isUsed(live) && compatible(saved, live) &&
            (candidates.empty() || candidates.back() != live.window->id))
            candidates.push_back(live.window->id);
    }
    return candidates;
}

} // namespace

WindowMatchPlan WindowMatchPlan::make(const std::vector<SavedAssignment>& assignments,
                                      const std::vector<RestoreWindow>& windows,
                                      const std::map<std::uint32_t, std::uint32_t>& choices,
                                      const std::set<std::uint32_t>& skipped,
                                      const CommandLineMatch& commandLines) {
    return Matcher(assignments, windows, choices, skipped, commandLines).run();
}

} // namespace wynfold
