// The small caption over a page's groups: 10 px semibold, spaced letters, secondary colour; the
// text is shown as given.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"

namespace wynfold::ui {

class SectionLabel final : public PlainLabel {
    Q_OBJECT

public:
    explicit SectionLabel(std::string_view text, QWidget* parent = nullptr);
};

} // namespace wynfold::ui
