#include "WynfoldUI/Shell/WindowForward.h"

#include "WynfoldUI/Kit/X11Display.h"

#include <QTimer>
#include <QWidget>

namespace wynfold::ui {
namespace {

constexpr std::chrono::milliseconds lookAgain{50};

} // namespace

void WindowForward::bring(QWidget& window, std::function<void(bool shown)> done) {
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
    const auto writer = appWindowWriter();
    if (!writer) {
        QTimer::singleShot(0, &window, [done = std::move(done)] { done(true); });
        return;
    }
    const auto id = static_cast<std::uint32_t>(window.winId());
    writer->showOnItsWorkspace(id);

    // Looked at again until the window manager has done it or the patience has run out; a
    // window shown again after a minimise is mapped a moment later, so it is asked once more.
    auto* watch = new QTimer(&window);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    QObject::connect(watch, &QTimer::timeout, watch,
                     [watch, deadline, askedAgain = false, writer = *writer, id,
                      done = std::move(done)]() mutable {
                         const bool shown = writer.isActiveOnCurrentWorkspace(id);
                         const auto now = std::chrono::steady_clock::now();
                         if (!shown && now < deadline) {
                             if (!askedAgain && now > deadline - patience / 2) {
                                 askedAgain = true;
                                 writer.showOnItsWorkspace(id);
                             }
                             return;
                         }
                         watch->stop();
                         watch->deleteLater();
                         done(shown);
                     });
    watch->start(lookAgain);
}

} // namespace wynfold::ui
