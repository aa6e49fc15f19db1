/*
 * Turns the portal's animation setting into one flag: a value that arrives is unwrapped, inverted
 * and stored, and `changed` is emitted only when the flag flips.
 */
#include "WynfoldUI/Kit/ReduceMotion.h"

#include "WynfoldUI/Kit/PortalSetting.h"

namespace wynfold::ui {

ReduceMotion::ReduceMotion(QObject* parent)
    : QObject(parent) {
    auto* setting = new PortalSetting("org.gnome.desktop.interface", "enable-animations", this);
    connect(setting, &PortalSetting::valueArrived, this,
            [this](const QVariant& value) { take(fromPortalValue(value)); });
}

std::optional<bool> ReduceMotion::fromPortalValue(const QVariant& value) {
    const auto inner = PortalSetting::unwrapped(value);
    if (inner.userType() != QMetaType::Bool)
        return std::nullopt;
    return !inner.toBool();
}

void ReduceMotion::take(std::optional<bool> reduced) {
    // No Boolean counts as motion on, so an unreadable value also ends an earlier reduction.
    const bool next = reduced.value_or(false);
    if (next == reduced_)
        return;
    reduced_ = next;
    Q_EMIT changed();
}

} // namespace wynfold::ui
