#include "WynfoldUI/Kit/ElidedName.h"

namespace wynfold::ui {

QString withElidedName(const QString& title, const QString& name, const QFontMetrics& metrics,
                       int width) {
    const auto at = name.isEmpty() ? -1 : title.indexOf(name);
    if (at < 0)
        return title;
    const auto shortened = metrics.elidedText(name, Qt::ElideRight, width);
    if (shortened == name)
        return title;
    return title.left(at) + shortened + title.mid(at + name.size());
}

} // namespace wynfold::ui
