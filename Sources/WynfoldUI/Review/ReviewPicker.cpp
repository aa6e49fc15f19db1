/*
 * Keeps a combo box's items in step with a list of values and titles, so that an item's index is
 * also its index in `options_`. Showing a selection turns a value into an index; a user's pick and
 * `selection` turn the index back into a value.
 */
#include "WynfoldUI/Review/ReviewPicker.h"

#include "WynfoldUI/Kit/AccessibleLabel.h"
#include "WynfoldUI/Kit/QtText.h"

#include <QSignalBlocker>
#include <algorithm>

namespace wynfold::ui {

ReviewPicker::ReviewPicker(std::string_view accessibleLabel, QWidget* parent)
    : QComboBox(parent) {
    setAccessibleLabel(*this, qt(accessibleLabel));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < options_.size())
            Q_EMIT picked(options_[static_cast<std::size_t>(index)].value);
    });
}

void ReviewPicker::show(const std::vector<PickerOption>& options, const std::string& selection,
                        const std::string& placeholder) {
    const QSignalBlocker quiet(this);
    // An unchanged list is left alone, so a refresh that only moves the selection does not rebuild
    // the items.
    if (options != options_) {
        options_ = options;
        clear();
        // Titles are outside text (window titles, screen and profile names): a combo box shows
        // its items as plain text.
        for (const auto& option : options_)
            addItem(qt(option.title));
    }
    const auto found = std::ranges::find(options_, selection, &PickerOption::value);
    if (found != options_.end()) {
        setCurrentIndex(static_cast<int>(found - options_.begin()));
        return;
    }
    // Index -1 selects no entry, so the placeholder appears and `selection` returns an empty
    // string.
    setPlaceholderText(qt(placeholder));
    setCurrentIndex(-1);
}

std::string ReviewPicker::selection() const {
    const auto index = currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= options_.size())
        return {};
    return options_[static_cast<std::size_t>(index)].value;
}

} // namespace wynfold::ui
