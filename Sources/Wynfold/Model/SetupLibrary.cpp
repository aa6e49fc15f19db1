// The library's state with its invariants, loading and writing the list, saving and removing a
// setup.
#include "Wynfold/Model/SetupLibrary.h"

#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Setups/SaveRefusal.h"
#include "WynfoldCore/Setups/WindowsWithoutProfiles.h"

#include <chrono>
#include <iterator>
#include <system_error>
#include <utility>

namespace wynfold {

SetupLibrary::SetupLibrary(Services services, QObject* parent)
    : QObject(parent)
    , defaults_(services.defaults)
    , store_(services.store)
    , status_(services.status)
    , clock_(services.clock)
    , host_(services.host)
    , nameOrder_(std::move(services.nameOrder))
    // The stored id is taken as it is: a start writes nothing back, so a value this build cannot
    // read stays for one that can.
    , currentSetupID_(*this, &SetupLibrary::currentSetupIDChanged,
                      CurrentSetupSelection::storedID(defaults_)) {}

SetupLibrary::~SetupLibrary() {
    finishWrites();
}

void SetupLibrary::finishWrites() {
    if (rest_)
        clock_.cancelTimer(*rest_);
    rest_.reset();
    if (writing_)
        writing_->outcome.wait();
    writing_.reset();
    if (waiting_)
        (void)store_.store(waiting_->setups);
    waiting_.reset();
}

// MARK: state

void SetupLibrary::setSetups(SetupList value) {
    setups_.setValue(std::move(value));
}

void SetupLibrary::setSetupChangeTracker(SetupChangeTracker value) {
    setupChangeTracker_.setValue(std::move(value));
}

void SetupLibrary::setPreviousSetupComposition(std::optional<SavedSetup> value) {
    previousSetupComposition_.setValue(std::move(value));
}

void SetupLibrary::setMenuBarNotice(std::optional<std::string> value) {
    menuBarNotice_.setValue(std::move(value));
}

void SetupLibrary::setSetupUpdateCapture(std::optional<SetupCapture> value) {
    setupUpdateCapture_.setValue(std::move(value));
}

void SetupLibrary::setSetupUpdatePreview(std::optional<SetupUpdatePreview> value) {
    setupUpdatePreview_.setValue(std::move(value));
}

void SetupLibrary::setSetupUpdateError(std::optional<std::string> value) {
    setupUpdateError_.setValue(std::move(value));
}

void SetupLibrary::setSetupName(std::string value) {
    setupName_.setValue(std::move(value));
}

void SetupLibrary::setCurrentSetupID(std::optional<UUID> value) {
    const bool differs = value != currentSetupID();
    currentSetupID_.setValue(value);
    (void)CurrentSetupSelection::store(value, defaults_);
    if (differs)
        setSetupChangeTracker(SetupChangeTracker{});
}

void SetupLibrary::openSetupEditor(SetupEditorRequest request) {
    showSetupEditor(std::move(request));
}

void SetupLibrary::closeSetupEditor() {
    showSetupEditor(std::nullopt);
}

void SetupLibrary::closeSetupEditor(const UUID& id) {
    if (setupEditor() && setupEditor()->id == id)
        showSetupEditor(std::nullopt);
}

void SetupLibrary::showSetupEditor(std::optional<SetupEditorRequest> value) {
    const auto oldID = setupEditor() ? std::optional<UUID>(setupEditor()->id) : std::nullopt;
    const auto newID = value ? std::optional<UUID>(value->id) : std::nullopt;
    setupEditor_.setValue(std::move(value));
    if (oldID == newID)
        return;
    setSetupUpdateCapture(std::nullopt);
    setSetupUpdatePreview(std::nullopt);
    setSetupUpdateError(std::nullopt);
}

std::optional<SavedSetup> SetupLibrary::setupWithID(const UUID& id) const {
    if (const auto* found = setups().find(id))
        return *found;
    return std::nullopt;
}

// MARK: questions

WorkspaceSurroundings SetupLibrary::surroundings() const {
    auto around = host_.surroundings();
    around.isBusy = status_.isBusy();
    around.setupEditorOpen = setupEditor().has_value();
    return around;
}

bool SetupLibrary::canSaveSetup() const {
    const auto around = surroundings();
    return !around.isBusy && around.canReadLayout() && setupsReadable();
}

bool SetupLibrary::canUpdateSetupFromMenu() const {
    return canSaveSetup() && !surroundings().anythingInTheWay();
}

std::optional<SavedSetup> SetupLibrary::setupUpdateToUndo() const {
    if (!previousSetupComposition())
        return std::nullopt;
    return setupWithID(previousSetupComposition()->id);
}

// MARK: the list

void SetupLibrary::load() {
    auto loaded = store_.load();
    if (loaded) {
        setSetups(std::move(loaded).value());
        return;
    }
    setupsReadable_.setValue(false);
    status_.alert("Saved setups could not be read. The file has been left intact.");
}

Result<void, PersistenceError> SetupLibrary::persistSetups(SetupList setups) {
    settleSetupWrites();
    // An unreadable file stays as the user left it for the whole run.
    if (!setupsReadable())
        return failure(PersistenceError{PersistenceError::Stage::refused, store_.location(),
                                        std::error_code()});
    auto written = store_.store(setups);
    latestWriteFailure_ = written ? std::nullopt : std::optional(written.error());
    if (written)
        setSetups(std::move(setups));
    return written;
}

void SetupLibrary::persistSetupsBeside(SetupList setups, std::function<void(bool)> finished) {
    if (!setupsReadable()) {
        finished(false);
        return;
    }
    settleEndedWrite();
    if (writing_ || rest_) {
        // The newest list holds every change handed over before it: it takes the place of the
        // one that waited, whose callers learn what becomes of it.
        auto callers =
            waiting_ ? std::move(waiting_->finished) : std::vector<std::function<void(bool)>>();
        callers.push_back(std::move(finished));
        waiting_ = WriteBeside{.setups = std::move(setups), .finished = std::move(callers)};
        return;
    }
    startWriteBeside(WriteBeside{.setups = std::move(setups), .finished = {std::move(finished)}});
}

void SetupLibrary::startWriteBeside(WriteBeside write) {
    // The write tells this thread when it ended, so that the next list starts after it without
    // anyone waiting; a library gone by then took the notice with it.
    write.number = ++writesBegun_;
    const auto store = [this, &store = store_, setups = write.setups, number = write.number] {
        auto written = store.store(setups);
        QMetaObject::invokeMethod(
            this, [this, number] { writeEnded(number); }, Qt::QueuedConnection);
        return written;
    };
    try {
        write.outcome = std::async(std::launch::async, store);
    } catch (const std::system_error&) {
        // No thread to be had: the write is made when it is settled, and its notice then finds
        // it settled.
        write.outcome = std::async(std::launch::deferred, store);
    }
    writing_ = std::move(write);
    writeStarted_ = clock_.now();
}

const SetupList& SetupLibrary::newestSetups() const {
    if (waiting_)
        return waiting_->setups;
    return writing_ ? writing_->setups : setups();
}

void SetupLibrary::settleEndedWrite() {
    using namespace std::chrono_literals;
    if (writing_ && writing_->outcome.wait_for(0s) == std::future_status::ready)
        settleWriteUnderWay(true);
}

void SetupLibrary::writeEnded(std::uint64_t number) {
    // The notice can come before the write's thread has handed over its outcome: it is sent as
    // the thread's last step, so the wait for it is that step alone. A notice of a write already
    // settled while it was under way finds another one, or none.
    if (writing_ && writing_->number == number)
        settleWriteUnderWay(true);
}

void SetupLibrary::startWaitingWrite() {
    if (rest_)
        clock_.cancelTimer(*rest_);
    rest_.reset();
    if (!waiting_ || writing_)
        return;
    auto next = std::move(*waiting_);
    waiting_.reset();
    startWriteBeside(std::move(next));
}

void SetupLibrary::settleWriteUnderWay(bool rest) {
    const auto took = clock_.now() - writeStarted_;
    // Taken first: what `finished` does may write again.
    auto write = std::move(*writing_);
    writing_.reset();
    const auto outcome = write.outcome.get();
    const bool written = outcome.ok();
    latestWriteFailure_ = written ? std::nullopt : std::optional(outcome.error());
    if (written)
        setSetups(std::move(write.setups));
    auto callers = std::move(write.finished);
    if (waiting_) {
        // The list that waited holds this one's changes too: after a failure they may still
        // reach the file with it, and their callers learn whether they did.
        if (!written) {
            auto& next = waiting_->finished;
            next.insert(next.begin(), std::make_move_iterator(callers.begin()),
                        std::make_move_iterator(callers.end()));
            callers.clear();
        }
        // The disk rests as long as the write took before the next one starts: a restore's
        // memory then keeps it at most half busy beside the moves, and the run's end more
        // often finds no write under way.
        if (rest)
            rest_ = clock_.schedule(clock_.now() + took, [this] {
                rest_.reset();
                startWaitingWrite();
            });
        else
            startWaitingWrite();
    }
    for (auto& finished : callers)
        finished(written);
}

void SetupLibrary::settleSetupWrites() {
    while (writing_ || waiting_) {
        startWaitingWrite();
        settleWriteUnderWay(false);
    }
}

Result<SavedSetup, std::string>
SetupLibrary::saveSetup(std::optional<std::string> name, std::optional<UUID> replacing,
                        const std::optional<SetupCapture>& expectedCapture,
                        const std::optional<SetupCapture>& expectedUpdateCapture) {
    if (auto refusal = saveRefusal(
            SaveStartFacts{.isBusy = status_.isBusy(), .setupsReadable = setupsReadable()}))
        return failure(std::move(refusal->sentence));
    auto reading = host_.readWindows();
    const SaveReadingFacts readingFacts{.hasWindowAccess = reading.hasWindowAccess,
                                        .desktopMovementAvailable =
                                            reading.desktopMovementAvailable,
                                        .inventory = std::move(reading.inventory),
                                        .savesGuidePreview = expectedCapture.has_value(),
                                        .guideRequirementsMet = host_.guideRequirementsMet()};
    if (auto refusal = saveRefusal(readingFacts))
        return failure(std::move(refusal->sentence));
    const auto capture = host_.capture();
    const SaveCaptureFacts captured{
        .guidePreviewChanged = expectedCapture && !capture.hasSameComposition(*expectedCapture),
        .updatePreviewChanged =
            expectedUpdateCapture && !capture.hasSameLayout(*expectedUpdateCapture),
        .hasOrdinaryWindows = !capture.assignments.empty()};
    if (auto refusal = saveRefusal(captured)) {
        // The preview the user confirmed is shown again as the windows are now.
        if (refusal->reason == SaveRefusal::Reason::guidePreviewChanged)
            host_.guidePreviewOutdated(capture);
        if (refusal->reason == SaveRefusal::Reason::updatePreviewChanged && replacing) {
            if (const auto replaced = setupWithID(*replacing))
                holdSetupUpdate(capture, *replaced);
        }
        return failure(std::move(refusal->sentence));
    }

    const auto previous = replacing ? setupWithID(*replacing) : std::nullopt;
    auto saving = SetupCatalog::saving(name.value_or(setupName()), capture.assignments, replacing,
                                       host_.connectedScreens(), setups(), clock_.date());
    if (!saving)
        return failure(std::string(description(saving.error())));
    if (const auto written = persistSetups(std::move(saving).value()); !written) {
        return failure("Could not save the setup. " +
                       written.error().adviceOrRefusal(
                           "Check available disk space and folder access, then try again."));
    }

    const SavedSetup saved = replacing ? *setups().find(*replacing) : setups().back();
    setCurrentSetupID(saved.id);
    setSetupChangeTracker(SetupChangeTracker{});
    if (previous)
        setPreviousSetupComposition(previous);
    setMenuBarNotice(std::nullopt);
    status_.dismissAlert();
    const auto title = saved.name + (replacing ? " updated." : " saved.");
    // A save that gave up on a browser's profiles says so where the user looks after it, not
    // only in the preview before it.
    const auto withoutProfiles = windowsWithoutProfilesNote(saved.assignments);
    const auto afterward = withoutProfiles ? " " + *withoutProfiles : std::string();
    status_.say(title + afterward);
    const auto windowCount = saved.assignments.size();
    // The plural stands for every count, one window included.
    status_.add(title, std::to_string(windowCount) + " window assignments saved." + afterward,
                true);
    host_.setupSaved(replacing.has_value(), windowCount, setups().size());
    return saved;
}

void SetupLibrary::removeSetup(const UUID& id) {
    if (!setupsReadable() || status_.isBusy())
        return;
    const auto index = setups().indexOf(id);
    if (!index)
        return;
    if (const auto written = persistSetups(setups().removing(*index)); !written) {
        status_.alert("Could not remove the setup. Your saved setups are unchanged.");
        return;
    }
    if (currentSetupID() == id)
        setCurrentSetupID(std::nullopt);
    // The undo of an update must not bring a deleted setup back.
    if (previousSetupComposition() && previousSetupComposition()->id == id)
        setPreviousSetupComposition(std::nullopt);
    setMenuBarNotice(std::nullopt);
    status_.say("Setup deleted. Your windows are unchanged.");
    Q_EMIT setupRemoved();
}

} // namespace wynfold
