#include "Wynfold/App/X11ChangeWatch.h"

#include "Platform/X11/X11Desktop.h"
#include "Wynfold/Engine/WaitUntil.h"

namespace wynfold {

X11ChangeWatch::X11ChangeWatch(platform::x11::X11Desktop& desktop)
    : notifier_(
          std::make_unique<QSocketNotifier>(desktop.eventDescriptor(), QSocketNotifier::Read)) {
    auto* notifier = notifier_.get();
    QObject::connect(notifier, &QSocketNotifier::activated, [&desktop, notifier] {
        if (desktop.takeEvents())
            wakeWaitsForChange();
        // A lost connection stays readable and would wake the loop without end.
        if (desktop.hasFailed())
            notifier->setEnabled(false);
    });
}

} // namespace wynfold
