#include "Wynfold/LoginItems/LoginItemSettings.h"

#include "Wynfold/Runtime/AssignAndNotify.h"

#include <QPointer>

namespace wynfold {
namespace {

std::string failure(const char* change, const std::string& reason) {
    return std::string("Couldn’t ") + change + " Launch at login. " + reason;
}

} // namespace

LoginItemSettings::LoginItemSettings(LoginItemService& service, QObject* parent)
    : QObject(parent)
    , service_(service)
    , status_(service.status()) {}

void LoginItemSettings::refresh() {
    if (isUpdating_)
        return;
    const auto status = service_.status();
    if (status == status_)
        return;
    setErrorMessage(std::nullopt);
    setStatus(status);
}

QCoro::Task<> LoginItemSettings::setEnabled(bool enabled) {
    // The flag is set before the first suspension: it is what turns a second request away.
    if (isUpdating_)
        co_return;
    setIsUpdating(true);
    setErrorMessage(std::nullopt);
    // The page that started the change may go away while it runs.
    QPointer<LoginItemSettings> self(this);
    auto& service = service_;
    const auto before = service.status();
    std::optional<std::string> error;
    if (enabled && before != LoginItemStatus::enabled &&
        before != LoginItemStatus::requiresApproval) {
        error = co_await service.registerApp();
        // A registration that waits for the user's approval exists; that is no failure.
        if (error && service.status() == LoginItemStatus::requiresApproval)
            error.reset();
        if (error)
            error = failure("enable", *error);
    } else if (!enabled && before != LoginItemStatus::notRegistered) {
        error = co_await service.unregisterApp();
        if (error)
            error = failure("disable", *error);
    }
    if (!self)
        co_return;
    if (error)
        setErrorMessage(std::move(error));
    setStatus(service.status());
    setIsUpdating(false);
}

void LoginItemSettings::setStatus(LoginItemStatus value) {
    assignAndNotify(*this, status_, value, &LoginItemSettings::statusChanged);
}

void LoginItemSettings::setIsUpdating(bool value) {
    assignAndNotify(*this, isUpdating_, value, &LoginItemSettings::isUpdatingChanged);
}

void LoginItemSettings::setErrorMessage(std::optional<std::string> value) {
    assignAndNotify(*this, errorMessage_, std::move(value),
                    &LoginItemSettings::errorMessageChanged);
}

} // namespace wynfold
