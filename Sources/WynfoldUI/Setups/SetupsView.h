// The Setups page: the connected screens and "New setup", a notice when window access or
// Desktop movement is missing, the running restore's banner or the last restore's result, and a
// card per saved setup (or the empty state). Deleting a setup is confirmed here.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Text/SavedDateFormat.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Parts/RestoreProgressBlock.h"
#include "WynfoldUI/Setups/SetupsPagePlan.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace wynfold::ui {

class EmptyContentView;
class FollowedObjects;
class Button;
class ModelSync;
class PlainLabel;
class RestoreResultBanner;
class SetupCard;
class SymbolView;

class SetupsView final : public QWidget {
    Q_OBJECT

public:
    // `dates` words the cards' saved times in the user's locale.
    SetupsView(WynfoldModel& model, SavedDateFormat dates, QWidget* parent = nullptr);

    // Shows the model's state now.
    void sync(const WynfoldModel& model);
    ModelSync& binding() const { return *binding_; }
    const SetupsPagePlan& plan() const { return plan_; }

    Button& stopButton() const;
    const QWidget& notice() const { return *notice_; }
    const QWidget& progress() const { return *progress_; }
    const QProgressBar& progressBar() const;
    const EmptyContentView& emptyState() const { return *empty_; }
    // The cards in the order of the setups.
    std::vector<SetupCard*> cards() const;
    // The delete confirmation while it is open.
    AlertDialog* deleteConfirmation() const { return confirmation_; }
    const std::optional<SavedSetup>& pendingDelete() const { return pendingDelete_; }

private:
    QWidget* buildHeader();
    QWidget* buildNotice();
    QWidget* buildEmptyState();
    void showCards(const SetupsState& state);
    std::optional<SavedSetup> storedSetup(const UUID& id) const;
    void confirmDelete(const SavedSetup& setup);
    void newSetup();

    WynfoldModel& model_;
    SavedDateFormat dates_;
    // The setups' pairing with the live windows, until an object it was read from changes; the
    // sync still reads those objects while it keeps the pairing, so it follows them.
    std::optional<std::vector<SetupFacts>> setupFacts_;
    FollowedObjects* factsInputs_ = nullptr;
    // How many of the setups have cards: the first batch, and a batch more at each scroll to
    // the end of the list.
    static constexpr std::size_t cardBatch = 50;
    std::size_t shownCards_ = cardBatch;
    std::optional<SetupsState> shown_;
    SetupsPagePlan plan_;
    std::optional<SavedSetup> pendingDelete_;
    QPointer<AlertDialog> confirmation_;

    PlainLabel* screens_ = nullptr;
    Button* newSetup_ = nullptr;
    Card* notice_ = nullptr;
    SymbolView* noticeSymbol_ = nullptr;
    PlainLabel* noticeTitle_ = nullptr;
    PlainLabel* noticeDetail_ = nullptr;
    Button* reviewAccess_ = nullptr;
    RestoreProgressBlock* progress_ = nullptr;
    RestoreResultBanner* banner_ = nullptr;
    EmptyContentView* empty_ = nullptr;
    Button* saveFirst_ = nullptr;
    Button* guide_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::map<UUID, SetupCard*> cards_;
    ModelSync* binding_ = nullptr;
};

} // namespace wynfold::ui
