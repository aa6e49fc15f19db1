// A square app icon of a given edge length: the app's icon from the shared icon cache, or the
// "app.dashed" placeholder in the secondary text colour (`placeholderAppIcon`) while there is
// none. Decoration: the views around it carry the names.
#pragma once

#include <QIcon>
#include <QWidget>
#include <optional>
#include <string>

namespace wynfold::ui {

class SavedAppIconCache;

class HomeAppIcon final : public QWidget {
    Q_OBJECT

public:
    // `cache` is the shared one unless a test gives its own.
    HomeAppIcon(std::string bundleID, int size, QWidget* parent = nullptr,
                SavedAppIconCache* cache = nullptr);

    const std::string& bundleID() const { return bundleID_; }
    // Looks the new app's icon up at once when shown, else when next shown.
    void setBundleID(std::string bundleID);
    // Looks the icon up again while the placeholder shows: the windows that lend their icons are
    // read only after the main window first shows.
    void lookUpIfMissing();
    bool showsPlaceholder() const { return !icon_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lookUp();

    std::string bundleID_;
    SavedAppIconCache& cache_;
    std::optional<QIcon> icon_;
};

} // namespace wynfold::ui
