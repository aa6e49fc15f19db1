// The guide's first page: an example of Desktop groups and a note on screens and closed apps.
// Its Desktop-preparation advice is shown by the save page.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Guide/GuidePage.h"

#include <string>
#include <vector>

namespace wynfold::ui {

class WelcomePage final : public GuidePage {
    Q_OBJECT

public:
    explicit WelcomePage(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& /*model*/) override {}
};

struct ExampleGroup {
    std::string name;
    std::string apps;
    std::string symbol;
};

// The example rows: illustrations in general words, not the user's apps.
const std::vector<ExampleGroup>& exampleGroups();

// The save page's optional advice on arranging windows over Desktops first, with the button to
// the workspace overview where this desktop has one.
QWidget* desktopPreparation(WynfoldModel& model, QWidget* parent);

} // namespace wynfold::ui
