// A row of joined segments of which exactly one is chosen, like a set of radio buttons.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QButtonGroup;

namespace wynfold::ui {

class SegmentedPicker final : public QWidget {
    Q_OBJECT

public:
    // `labels` are shown as they are; `accessibleName` names the whole control.
    SegmentedPicker(const std::vector<std::string>& labels, const QString& accessibleName,
                    QWidget* parent = nullptr);

    int currentIndex() const;
    // Chooses a segment without firing `currentIndexChanged`.
    void setCurrentIndex(int index);
    int count() const;
    QString label(int index) const;

Q_SIGNALS:
    // Fires when the user chooses another segment.
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* group_;
};

} // namespace wynfold::ui
