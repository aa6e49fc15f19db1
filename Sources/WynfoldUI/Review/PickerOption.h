// One entry of a review picker: the value the answer stores and the title the user reads.
#pragma once

#include <string>

namespace wynfold::ui {

struct PickerOption {
    std::string value;
    std::string title;

    bool operator==(const PickerOption&) const = default;
};

} // namespace wynfold::ui
