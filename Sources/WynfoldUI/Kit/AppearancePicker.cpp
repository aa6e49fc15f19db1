/*
 * Keeps a segmented control and the stored appearance in step in both directions. A picked segment
 * is stored through the controller, and its appearanceChanged signal brings the control back to
 * the stored choice. A segment's index is its position in allAppearances, which labels() and
 * sync() both follow.
 */
#include "WynfoldUI/Kit/AppearancePicker.h"

#include "WynfoldUI/Kit/AppearanceController.h"

#include <QHBoxLayout>

namespace wynfold::ui {
namespace {

std::vector<std::string> labels() {
    std::vector<std::string> texts;
    for (const auto appearance : allAppearances)
        texts.emplace_back(label(appearance));
    return texts;
}

} // namespace

AppearancePicker::AppearancePicker(AppearanceController& appearance, QWidget* parent)
    : QWidget(parent)
    , appearance_(appearance)
    , picker_(new SegmentedPicker(labels(), QStringLiteral("Appearance"), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(picker_);
    setAccessibleName(QStringLiteral("Appearance"));
    connect(picker_, &SegmentedPicker::currentIndexChanged, this, [this](int index) {
        appearance_.setAppearance(allAppearances.at(static_cast<std::size_t>(index)));
        // A failed write emits nothing, so the control is set back here to the choice still
        // stored.
        sync();
    });
    connect(&appearance_, &AppearanceController::appearanceChanged, this, &AppearancePicker::sync);
    sync();
}

void AppearancePicker::sync() {
    const auto current = appearance_.appearance();
    for (std::size_t index = 0; index < allAppearances.size(); ++index)
        if (allAppearances[index] == current)
            picker_->setCurrentIndex(static_cast<int>(index));
}

} // namespace wynfold::ui
