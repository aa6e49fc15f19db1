// The model's objects that a reading of it read, followed: a change signal of any of them (the
// NOTIFY signal of any of its properties) calls one function. The set is replaced after each
// reading, so that what is followed is what was read last.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace wynfold::ui {

class FollowedObjects final : public QObject {
    Q_OBJECT

public:
    FollowedObjects(std::function<void()> changed, QObject* parent);

    // Follows `object` from now on; nothing when it is followed already.
    void follow(const QObject& object);
    // Follows exactly `objects`: the ones missing are let go of.
    void followOnly(const std::vector<const QObject*>& objects);
    // Records every followed object in the reading scope open now: what a reader kept aside
    // from an earlier reading, it still reads.
    void readAgain() const;
    bool follows(const QObject& object) const;

private Q_SLOTS:
    void objectChanged();

private:
    std::function<void()> changed_;
    std::vector<QPointer<const QObject>> objects_;
};

} // namespace wynfold::ui
