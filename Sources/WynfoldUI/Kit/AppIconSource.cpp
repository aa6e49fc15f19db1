#include "WynfoldUI/Kit/AppIconSource.h"

#include "WynfoldUI/Kit/Symbols.h"

namespace wynfold::ui {

QPixmap placeholderAppIcon(int size, qreal devicePixelRatio, const QColor& symbolColor) {
    return symbolPixmap("app.dashed", symbolColor, size, devicePixelRatio);
}

} // namespace wynfold::ui
