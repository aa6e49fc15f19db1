// The launch-at-login state the Settings page shows: the service's last status, whether a change
// is under way, and why the last change failed. The page creates one while it is on screen.
#pragma once

#include "Wynfold/LoginItems/LoginItemService.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

namespace wynfold {

class LoginItemSettings final : public QObject {
    Q_OBJECT

public:
    // Reads the status at once; the service must outlive this object.
    explicit LoginItemSettings(LoginItemService& service, QObject* parent = nullptr);

    LoginItemStatus status() const { return status_; }
    bool isUpdating() const { return isUpdating_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }

    // Follows the service's status unless a change is under way; a new status clears the error.
    void refresh();
    // Registers or unregisters the app. Ignored while another change runs; a failure ends in
    // `errorMessage`, which the status read afterwards does not clear.
    QCoro::Task<> setEnabled(bool enabled);

Q_SIGNALS:
    // Each fires when its value changes.
    void statusChanged();
    void isUpdatingChanged();
    void errorMessageChanged();

private:
    void setStatus(LoginItemStatus value);
    void setIsUpdating(bool value);
    void setErrorMessage(std::optional<std::string> value);

    LoginItemService& service_;
    LoginItemStatus status_;
    bool isUpdating_ = false;
    std::optional<std::string> errorMessage_;
};

} // namespace wynfold
