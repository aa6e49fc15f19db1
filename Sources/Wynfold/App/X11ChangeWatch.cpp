#include "Wynfold/App/X11ChangeWatch.h"

#include "Platform/X11/X11Desktop.h"
#include "Wynfold/Engine/ChangeNotifier.h"

namespace wynfold {

X11ChangeWatch::X11ChangeWatch(platform::x11::X11Desktop& desktop)
    : notifier_(
          std::make_unique<QSocketNotifier>(desktop.eventDescriptor(), QSocketNotifier::Read)) {
    auto* notifier = notifier_.get();
    QObject::connect(notifier, &QSocketNotifier::activated, [this, &desktop, notifier] {
        if (desktop.takeEvents())
            if (const auto changes = changes_.lock())
                changes->notify();
        // A lost connection stays readable and would wake the loop without end.
        if (desktop.hasFailed())
            notifier->setEnabled(false);
    });
}

} // namespace wynfold
