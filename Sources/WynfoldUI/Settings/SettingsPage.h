// The Settings page: a row of section buttons over a scrolling column that shows one section,
// the feedback form in place of Help while it is open. While the page is on screen it keeps the
// launch-at-login state fresh: at once, every 2 seconds and whenever the app becomes active.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Settings/SettingsSection.h"

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <map>

class QScrollArea;

namespace wynfold {
class LoginItemSettings;
} // namespace wynfold

namespace wynfold::ui {

class AppearanceController;
class FeedbackView;
class GeneralSection;
class HelpSection;
class RestoreSection;
class SectionButton;

class SettingsPage final : public QWidget {
    Q_OBJECT

public:
    SettingsPage(WynfoldModel& model, AppearanceController& appearance, QWidget* parent = nullptr);
    ~SettingsPage() override;

    void sync(const WynfoldModel& model);

    // Present only while the page is on screen.
    LoginItemSettings* loginItem() const { return loginItem_; }
    SectionButton& sectionButton(SettingsSection section) const { return *buttons_.at(section); }
    GeneralSection& general() const { return *general_; }
    RestoreSection& restore() const { return *restore_; }
    QWidget& permissions() const { return *permissions_; }
    HelpSection& help() const { return *help_; }
    FeedbackView& feedback() const { return *feedback_; }
    // The section's content widget now on show.
    QWidget* shownContent() const;
    QScrollArea& scrollArea() const { return *scroll_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshLoginItem();
    void appBecameActive();

    WynfoldModel& model_;
    std::map<SettingsSection, SectionButton*> buttons_;
    GeneralSection* general_;
    RestoreSection* restore_;
    QWidget* permissions_;
    HelpSection* help_;
    FeedbackView* feedback_;
    QScrollArea* scroll_;
    // The section shown at the last sync; another one opens at its top.
    QWidget* lastShown_ = nullptr;
    LoginItemSettings* loginItem_ = nullptr;
    QTimer loginRefresh_;
};

// A section button: the symbol and the title, highlighted in the accent colour while selected.
class SectionButton final : public QAbstractButton {
    Q_OBJECT

public:
    SectionButton(SettingsSection section, QWidget* parent);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsSection section_;
    bool selected_ = false;
};

} // namespace wynfold::ui
