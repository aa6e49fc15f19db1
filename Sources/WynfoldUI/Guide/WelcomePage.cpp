/*
 * Builds two fixed pieces of guide content from the shared label, card and button helpers. The
 * page stacks a card of example rows, the analytics choice and a closing note. Separately,
 * desktopPreparation() returns a box of advice whose wording and button depend on whether the
 * guide can open the workspace overview. Neither piece is refreshed after it is built, so whatever
 * is read from the model counts at construction only.
 */
#include "WynfoldUI/Guide/WelcomePage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/SettingsParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// One example group as a row. The symbol and the name have fixed widths, 30 and 85, and the apps
// text takes the rest, so the three columns line up from row to row.
class ExampleRow final : public Card {
public:
    ExampleRow(const ExampleGroup& group, QWidget* parent)
        : Card({.fill = &WynfoldTheme::field, .radius = 10}, parent)
        , symbol_(group.symbol) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(14);
        icon_ = new QLabel(this);
        icon_->setFixedWidth(30);
        icon_->setAlignment(Qt::AlignCenter);
        row->addWidget(icon_);
        auto* name = new PlainLabel(group.name, this);
        name->setFont(headlineFont());
        name->setFixedWidth(85);
        row->addWidget(name);
        row->addWidget(wrappingText(group.apps, calloutFont(), this), 1);
        // The pixmap has its colour and pixel ratio baked in, so it has to be drawn again for a
        // new theme. The symbol's name is copied into symbol_ because this callback can run long
        // after the constructor's `group` reference is gone.
        followTheme(this, [this](const WynfoldTheme& theme) {
            icon_->setPixmap(symbolPixmap(symbol_, theme.mint, 20, devicePixelRatioF()));
        });
    }

private:
    std::string symbol_;
    QLabel* icon_;
};

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ExampleGroup>& exampleGroups() {
    static const std::vector<ExampleGroup> groups{
        {"Agents", "Assistant · Code agent · Research notes", "sparkles"},
        {"Work", "Calendar · Team chat", "calendar"},
        {"Personal", "Music player · Messenger", "headphones"},
    };
    return groups;
}

WelcomePage::WelcomePage(WynfoldModel& model, QWidget* parent)
    : GuidePage(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    auto* example = new Card({.fill = &WynfoldTheme::surface, .radius = 18},
                             {.padding = 24, .spacing = 10}, this);
    example->content()->setSpacing(15);
    auto* caption = new PlainLabel("EXAMPLE DESKTOP GROUPS", example);
    caption->setFont(systemFont(10, QFont::DemiBold, 1));
    useSecondaryText(caption);
    example->content()->addWidget(caption);
    // The rows follow the order of exampleGroups(), so a group added there appears here with no
    // other change.
    for (const auto& group : exampleGroups())
        example->content()->addWidget(new ExampleRow(group, example));
    column->addWidget(example);
    column->addWidget(new UsageAnalyticsChoice(model, this));
    column->addWidget(wrappingText("Setups adapt to the connected screens. Choose whether closed "
                                   "apps open in Settings or in each setup’s options.",
                                   calloutFont(), this));
}

// The caller gets a box that belongs to `parent`. Its click handler holds the model by reference,
// so the model has to outlive the box.
QWidget* desktopPreparation(WynfoldModel& model, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(12);
    // The overview is named only where Wynfold can open it (not under openbox or xfwm4).
    const bool overview = model.guide().canOpenWorkspaceOverview();
    column->addWidget(wrappingText(overview ? "Keep your current layout, or use the workspace "
                                              "overview to group windows on different Desktops "
                                              "before saving. One Desktop works too."
                                            : "Keep your current layout, or group windows on "
                                              "different Desktops before saving. One Desktop "
                                              "works too.",
                                   calloutFont(), box));
    column->addWidget(wrappingText(overview ? "Add a Desktop in the overview or your panel’s "
                                              "workspace switcher, then drag windows into place. "
                                              "Return here to refresh the preview."
                                            : "Add a Desktop with your panel’s workspace "
                                              "switcher, then move windows onto it. Return here "
                                              "to refresh the preview.",
                                   calloutFont(), box));
    // The button is created in either case and only hidden where there is no overview to open, so
    // a search by its object name finds it both ways.
    auto* open = new Button("Open workspace overview", {.symbol = "rectangle.3.group"}, box);
    open->setObjectName(QStringLiteral("openWorkspaceOverview"));
    open->setHidden(!model.guide().canOpenWorkspaceOverview());
    // With `box` as the context object, the connection ends when the box is destroyed.
    QObject::connect(open, &QAbstractButton::clicked, box,
                     [&model] { model.guide().openWorkspaceOverview(); });
    column->addWidget(open, 0, Qt::AlignLeft);
    return box;
}

} // namespace wynfold::ui
