// The app's widget style: Fusion, which draws every control from the palette so the theme reaches
// all of them, without the stock icons it puts on dialog buttons (they crowd the short titles of
// our sheets and match no other button in the app).
#pragma once

#include <QProxyStyle>

namespace wynfold::ui {

class WynfoldStyle final : public QProxyStyle {
public:
    WynfoldStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace wynfold::ui
