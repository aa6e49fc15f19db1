#include "WynfoldUI/Kit/WynfoldStyle.h"

#include <QStyleFactory>

namespace wynfold::ui {

WynfoldStyle::WynfoldStyle()
    : QProxyStyle(QStyleFactory::create("Fusion")) {}

int WynfoldStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace wynfold::ui
