// A pop-up picker of the review: its entries are values with titles, the first of them the one
// that makes no choice ("Choose a screen…", "Choose a window…", "Choose a profile…"), and a choice
// by the user is reported as the chosen value. A selection that names no entry (a window the
// request's first answer picked and the row does not offer) shows a quieter placeholder, which is
// no entry of its list.
#pragma once

#include "WynfoldUI/Review/PickerOption.h"

#include <QComboBox>
#include <string>
#include <vector>

namespace wynfold::ui {

class ReviewPicker final : public QComboBox {
    Q_OBJECT

public:
    // `accessibleLabel` names the picker for assistive technologies; it is not shown. Needs the
    // `parent`, which holds the label that names it (see `setAccessibleLabel`).
    explicit ReviewPicker(std::string_view accessibleLabel, QWidget* parent = nullptr);

    // Replaces the entries when they changed, then selects `selection`; `placeholder` is shown
    // when no entry has that value. Reports nothing.
    void show(const std::vector<PickerOption>& options, const std::string& selection,
              const std::string& placeholder = {});
    std::string selection() const;
    const std::vector<PickerOption>& options() const { return options_; }

Q_SIGNALS:
    // The user chose the entry with `value`.
    void picked(const std::string& value);

private:
    std::vector<PickerOption> options_;
};

} // namespace wynfold::ui
