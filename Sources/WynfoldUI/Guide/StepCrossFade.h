// The guide's change of step, eased: a picture of the page as it was, laid over the page as it
// now is and faded out on an ease-in-out curve, so that the old step gives way to the new one.
// Every click goes through the picture to the page below.
#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace wynfold::ui {

class StepCrossFade final : public QWidget {
    Q_OBJECT

public:
    static constexpr int milliseconds = 180;

    // Lies over `page`, hidden until a fade starts.
    explicit StepCrossFade(QWidget& page);

    // Shows `before` over the page and fades it out.
    void start(QPixmap before);
    // Ends a running fade at once.
    void finish();
    const QVariantAnimation& animation() const { return *animation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap before_;
    double opacity_ = 0;
    QVariantAnimation* animation_;
};

} // namespace wynfold::ui
