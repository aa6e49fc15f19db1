// The last restore's result under the active-setup card: whether it is complete, its title
// (which opens the restore's details), a link per result category with its count (which opens
// the details of that category) and a button that dismisses it.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldUI/Home/HomePanel.h"

#include <functional>
#include <optional>

class QHBoxLayout;

namespace wynfold::ui {

class HomeButton;
class SymbolView;

class HomeResultBanner final : public HomePanel {
    Q_OBJECT

public:
    struct Actions {
        // Every window when the category is absent.
        std::function<void(const RestoreResult&, std::optional<RestoreResultCategory>)> details;
        std::function<void()> dismiss;
    };

    explicit HomeResultBanner(Actions actions, QWidget* parent = nullptr);

    void present(const RestoreResult& result);
    const std::optional<RestoreResult>& result() const { return result_; }
    HomeButton& title() const { return *title_; }
    // The category links, in category order.
    std::vector<HomeButton*> links() const;

private:
    Actions actions_;
    std::optional<RestoreResult> result_;
    SymbolView* status_;
    HomeButton* title_ = nullptr;
    QWidget* links_;
    QHBoxLayout* linksRow_;
};

} // namespace wynfold::ui
