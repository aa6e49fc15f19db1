#include "WynfoldUI/Kit/AppIconSource.h"

#include "WynfoldUI/Kit/Symbols.h"

#include <QIcon>

namespace wynfold::ui {

QPixmap placeholderAppIcon(int size, qreal devicePixelRatio, const QColor& symbolColor) {
    const auto generic = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (!generic.isNull())
        return generic.pixmap(QSize(size, size), devicePixelRatio);
    return symbolPixmap("app.dashed", symbolColor, size, devicePixelRatio);
}

} // namespace wynfold::ui
