// The window-access card: whether access is there, why it is needed, the steps to get it, the
// request button where the placing view wants one, help with the program's path, and the
// model's hint line. While shown it checks the access every second.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace wynfold::ui {

class Card;
class DisclosureGroup;
class PlainLabel;
class Button;

class PermissionCard final : public QWidget {
    Q_OBJECT

public:
    // Whether the card offers to ask for window access itself, beside "Check again".
    enum class RequestButton { shown, hidden };

    PermissionCard(WynfoldModel& model, RequestButton requestButton, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model);

    Button& checkAgain() const { return *checkAgain_; }
    Button& requestButton() const { return *request_; }
    DisclosureGroup& help() const { return *help_; }
    QWidget& steps() const { return *steps_; }
    PlainLabel& status() const { return *status_; }
    PlainLabel& hint() const { return *hint_; }
    bool isPolling() const { return poll_.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintIcon();

    WynfoldModel& model_;
    bool showsRequestButton_;
    QTimer poll_;
    QLabel* icon_;
    PlainLabel* status_;
    Button* checkAgain_;
    QWidget* steps_;
    Button* request_;
    DisclosureGroup* help_;
    PlainLabel* hint_;
    bool granted_ = false;
};

// The "Window access" sheet's content: its heading with "Done", and the card below.
class PermissionHelpView final : public QWidget {
    Q_OBJECT

public:
    PermissionHelpView(WynfoldModel& model, QWidget* parent = nullptr);

    PermissionCard& card() const { return *card_; }

Q_SIGNALS:
    // "Done" was pressed.
    void done();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PermissionCard* card_;
};

} // namespace wynfold::ui
