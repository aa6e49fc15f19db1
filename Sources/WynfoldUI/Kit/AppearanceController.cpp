/*
 * Turns the stored choice and the desktop's preference into one palette for the whole application.
 * The constructor sets it without a signal; later changes go through apply(), which does nothing
 * while the resulting scheme equals scheme_.
 */
#include "WynfoldUI/Kit/AppearanceController.h"

#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldUI/Kit/WynfoldStyle.h"

#include <QApplication>

namespace wynfold::ui {

AppearanceController::AppearanceController(UserDefaults& defaults, DesktopColorScheme& desktop,
                                           QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , desktop_(desktop) {
    // QApplication takes ownership of the style.
    QApplication::setStyle(new WynfoldStyle);
    connect(&desktop_, &DesktopColorScheme::schemeChanged, this, &AppearanceController::apply);
    scheme_ = colorScheme(appearance(), desktop_.scheme());
    QApplication::setPalette(paletteFor(scheme_));
}

WynfoldAppearance AppearanceController::appearance() const {
    return storedAppearance(defaults_.object(appearanceDefaultsKey));
}

void AppearanceController::setAppearance(WynfoldAppearance appearance) {
    if (appearance == this->appearance())
        return;
    if (!defaults_.set(appearanceDefaultsKey, std::string(rawValue(appearance))))
        return;
    // Listeners run before apply() and still see the old scheme(). A choice that leads to the same
    // scheme fires this signal alone.
    Q_EMIT appearanceChanged();
    apply();
}

void AppearanceController::apply() {
    const auto scheme = colorScheme(appearance(), desktop_.scheme());
    if (scheme == scheme_)
        return;
    scheme_ = scheme;
    QApplication::setPalette(paletteFor(scheme_));
    Q_EMIT schemeChanged();
}

} // namespace wynfold::ui
