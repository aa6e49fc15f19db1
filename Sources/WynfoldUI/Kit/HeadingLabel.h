// A section's heading: a plain-text label that a screen reader finds as a heading, so that its
// user can go from section to section as the eye goes from title to title.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"

#include <string_view>

namespace wynfold::ui {

class HeadingLabel final : public PlainLabel {
    Q_OBJECT

public:
    explicit HeadingLabel(std::string_view text, QWidget* parent = nullptr);
};

} // namespace wynfold::ui
