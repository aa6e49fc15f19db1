// The holder of every value the views read: a read records its owner in the open reading scope, a
// write notifies a change and nothing else (every write of a value that cannot be compared), and
// only the NOTIFY signal of one of the owner's properties can be its change signal, as the views'
// binding hears no other.
#include "Wynfold/Runtime/Observed.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold::testing {

// A value without equality.
struct Uncompared {
    int number = 0;
};

class ObservedOwner final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string name READ name NOTIFY nameChanged)
    Q_PROPERTY(wynfold::testing::Uncompared uncompared READ uncompared NOTIFY uncomparedChanged)

public:
    const std::string& name() const { return name_.value(); }
    void setName(std::string value) { name_.setValue(std::move(value)); }
    const Uncompared& uncompared() const { return uncompared_.value(); }
    void setUncompared(Uncompared value) { uncompared_.setValue(value); }

Q_SIGNALS:
    void nameChanged();
    void uncomparedChanged();
    // Of no property.
    void poked();

private:
    Observed<std::string> name_{*this, &ObservedOwner::nameChanged, "First"};
    Observed<Uncompared> uncompared_{*this, &ObservedOwner::uncomparedChanged};
};

namespace {

TEST(Observed, AReadRecordsItsOwnerInTheScopeOpenNow) {
    ObservedOwner owner;
    EXPECT_EQ(owner.name(), "First") << "read with no scope open";
    const ReadingScope scope;
    (void)owner.name();
    (void)owner.uncompared();
    EXPECT_EQ(scope.reads(), std::vector<const QObject*>{&owner});
}

TEST(Observed, AWriteNotifiesOnlyAChangeUnlessTheValueCannotBeCompared) {
    ObservedOwner owner;
    std::vector<std::string> heard;
    QObject::connect(&owner, &ObservedOwner::nameChanged, [&] { heard.push_back(owner.name()); });
    owner.setName("First");
    owner.setName("Second");
    owner.setName("Second");
    EXPECT_EQ(heard, std::vector<std::string>{"Second"});

    QSignalSpy uncompared(&owner, &ObservedOwner::uncomparedChanged);
    owner.setUncompared({});
    owner.setUncompared({});
    EXPECT_EQ(uncompared.count(), 2);
}

TEST(Observed, OnlyAPropertysNotifySignalCanBeTheChangeSignal) {
    const auto& meta = ObservedOwner::staticMetaObject;
    EXPECT_TRUE(notifiesProperty(meta, QMetaMethod::fromSignal(&ObservedOwner::nameChanged)));
    EXPECT_FALSE(notifiesProperty(meta, QMetaMethod::fromSignal(&ObservedOwner::poked)));
    EXPECT_FALSE(notifiesProperty(meta, QMetaMethod()));
}

} // namespace
} // namespace wynfold::testing

#include "ObservedTests.moc"
