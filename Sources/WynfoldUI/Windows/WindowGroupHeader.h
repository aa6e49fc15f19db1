// The line above an app's windows in the Windows page's list: the app's icon (from the icon
// cache Home and Setups use, else the platform's own name for it, else the "app" symbol), its
// name and how many windows it has.
#pragma once

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QWidget>

class QLabel;

namespace wynfold::ui {

class ElidedLabel;
class PlainLabel;

class WindowGroupHeader final : public QWidget {
    Q_OBJECT

public:
    // `icons` is the shared icon cache unless given.
    explicit WindowGroupHeader(QWidget* parent = nullptr, AppIconSource icons = {});

    void present(const WindowGroupPlan& plan);
    std::string appName() const;
    std::string windowCount() const;
    const QLabel& image() const { return *image_; }

private:
    void drawIcon();

    AppIconSource icons_;
    std::string appID_;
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
