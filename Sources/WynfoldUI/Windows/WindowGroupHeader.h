// The line above an app's windows in the Windows page's list: the app's icon (or the "app"
// symbol when it has none the desktop can show), its name and how many windows it has.
#pragma once

#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QWidget>

class QLabel;

namespace wynfold::ui {

class ElidedLabel;
class PlainLabel;

class WindowGroupHeader final : public QWidget {
    Q_OBJECT

public:
    explicit WindowGroupHeader(QWidget* parent = nullptr);

    void present(const WindowGroupPlan& plan);
    std::string appName() const;
    std::string windowCount() const;

private:
    void drawIcon();

    std::optional<AppIcon> icon_;
    bool presented_ = false;
    QLabel* image_;
    ElidedLabel* name_;
    PlainLabel* count_;
};

// The app's icon at `size`: a file when the desktop entry names one by its path, else the icon
// theme's image of that name; empty when neither has it.
QPixmap appIconPixmap(const AppIcon& icon, int size, qreal devicePixelRatio);

} // namespace wynfold::ui
