// The links into a restore's details, one per result category with a count above 0: in one row
// 12 px apart when they fit the width they are given, else in columns at least 145 px wide.
// Each host decides what a click does. Every link is a button named by its text for screen
// readers, pressed by a click, Space or Enter.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldUI/Parts/RestoreResultLinkPlan.h"

#include <QWidget>
#include <vector>

class QAbstractButton;
#include <functional>
#include <optional>

namespace wynfold::ui {

class RestoreResultLinks final : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(RestoreResultCategory)>;
    // How the keyboard reaches the links: as Tab stops of their window, or only where their host
    // puts the focus (a list that takes it from row to row and through each row's links).
    enum class Keyboard { tabStops, byHost };

    explicit RestoreResultLinks(Open open, QWidget* parent = nullptr,
                                Keyboard keyboard = Keyboard::tabStops);

    // Shows the links of `result`; nothing for a result without counts.
    void setResult(const RestoreResult& result);
    // Shows these links, worked out by the host from its result.
    void setLinks(std::vector<RestoreResultLink> links);
    const std::vector<RestoreResultLink>& links() const { return links_; }
    // The link of `category`, for tests that click it.
    QWidget* link(RestoreResultCategory category) const;
    // The links' buttons in their order.
    std::vector<QAbstractButton*> buttons() const;

private:
    Open open_;
    Keyboard keyboard_;
    std::optional<RestoreResult> result_;
    std::vector<RestoreResultLink> links_;
};

} // namespace wynfold::ui
