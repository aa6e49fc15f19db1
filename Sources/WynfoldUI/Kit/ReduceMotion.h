// Whether the user asked the desktop for less motion: GNOME's "enable-animations" read through
// the settings portal when a portal offers it, else motion stays on. Follows the portal's changes
// while the app runs, so the animated mark and the restore overlay can stop at once.
#pragma once

#include <QObject>
#include <QVariant>
#include <optional>

namespace wynfold::ui {

class ReduceMotion final : public QObject {
    Q_OBJECT

public:
    explicit ReduceMotion(QObject* parent = nullptr);

    bool isOn() const { return reduced_; }

    // The portal's "enable-animations": false asks for reduced motion; anything that is not a
    // Boolean says nothing.
    static std::optional<bool> fromPortalValue(const QVariant& value);

Q_SIGNALS:
    // Fires when `isOn` takes a new value.
    void changed();

private:
    void take(std::optional<bool> reduced);

    bool reduced_ = false;
};

} // namespace wynfold::ui
