// Help › About Wynfold: the app's name and mark, what it does, its version and build, its
// licence and, when the build names one, the project's web site; a dialog of the kit over the
// main window, of a fixed size.
#pragma once

#include "WynfoldCore/Settings/BuildInfo.h"

#include <QDialog>
#include <optional>
#include <string>

namespace wynfold::ui {

class Button;

struct AboutContent {
    std::string summary;
    std::string version; // with the build number
    std::string licence;
    std::optional<std::string> website; // "https://" and a host

    bool operator==(const AboutContent&) const = default;
};

// What the dialog says for `build`, whose web site is `website` (empty for none).
AboutContent aboutContent(const BuildInfo& build, const std::string& website);

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    AboutDialog(QWidget* window, const AboutContent& content);
};

} // namespace wynfold::ui
