// The screenshot scenes of the Software-updates panel: each state a user meets, one card per
// state, on a scripted updater.
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

namespace wynfold::ui {

// `save` writes one picture under a name; answers false when it could not be written.
bool saveUpdateScenes(const QString& suffix,
                      const std::function<bool(const QPixmap&, const QString&)>& save);

} // namespace wynfold::ui
