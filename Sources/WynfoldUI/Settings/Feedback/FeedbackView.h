// The feedback form: topic, message and the diagnostics the user may attach, handed to the
// user's mail app or copied. It edits the model's draft, which outlives the form.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Feedback/FeedbackEmail.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QPlainTextEdit;

namespace wynfold::ui {

class Button;
class CheckBox;
class DisclosureGroup;
class PlainLabel;
class SegmentedPicker;

class FeedbackView final : public QWidget {
    Q_OBJECT

public:
    explicit FeedbackView(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model);

    SegmentedPicker& topic() const { return *topic_; }
    QPlainTextEdit& message() const { return *message_; }
    CheckBox& includeDiagnostics() const { return *includeDiagnostics_; }
    PlainLabel& title() const { return *title_; }
    Button& copy() const { return *copy_; }
    PlainLabel& notice() const { return *notice_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Applies the user's edit to the draft; any edit clears the notice of the last hand-off.
    void edit(const std::function<void(FeedbackEmail&)>& change);
    // Brings the notice into view where it already shows.
    void revealShownNotice();

    WynfoldModel& model_;
    PlainLabel* title_;
    PlainLabel* recipient_;
    SegmentedPicker* topic_;
    QPlainTextEdit* message_;
    QWidget* diagnosticsBox_;
    CheckBox* includeDiagnostics_;
    DisclosureGroup* preview_;
    PlainLabel* previewText_;
    Button* openDraft_;
    Button* copy_;
    PlainLabel* notice_;
    // A hand-off was asked for whose new notice is still to be brought into view.
    bool revealNotice_ = false;
    std::optional<std::string> shownNotice_; // the notice of the last sync
};

} // namespace wynfold::ui
