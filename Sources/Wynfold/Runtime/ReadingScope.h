// What a reader of the app's objects reads, recorded as it reads it. Every value those objects
// show is an `Observed` member, whose read records its owner in the innermost reading scope open
// on this thread, so that a view's binding follows exactly what the view's last sync read, also
// what an object read of another to answer, instead of a list kept by hand beside the sync.
// Everything runs on the main thread; a scope lives on the stack of one sync.
#pragma once

#include <functional>
#include <vector>

class QObject;

namespace wynfold {

class ReadingScope {
public:
    // Told of an object the first time the scope records it, while the reader is still reading:
    // a change made later in the same sync must not go unheard.
    using FirstRead = std::function<void(const QObject&)>;

    // Whether the reads also count as reads of the scope this one opened in. A view made inside
    // another view's sync reads for itself; a part of a reading kept aside for later is still
    // read by the reader around it.
    enum class Reach { ownOnly, alsoOuter };

    // Reads go to this scope from now on, and to the scope it opened in only with
    // `Reach::alsoOuter`, until it ends.
    explicit ReadingScope(FirstRead firstRead = {}, Reach reach = Reach::ownOnly);
    ~ReadingScope();
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

    // The objects read since the scope opened, in the order of their first read.
    const std::vector<const QObject*>& reads() const { return reads_; }
    bool hasRead(const QObject& object) const;

    // Records `object` in the innermost open scope (and the ones it reaches); nothing when none
    // is open. The app's objects record through their `Observed` values, which notify every
    // change; a binding records again only what it read through them before.
    static void record(const QObject& object);

private:
    void add(const QObject& object);

    ReadingScope* outer_;
    FirstRead firstRead_;
    Reach reach_;
    std::vector<const QObject*> reads_;
};

} // namespace wynfold
