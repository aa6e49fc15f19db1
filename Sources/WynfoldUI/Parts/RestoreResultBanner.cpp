/*
 * Shows the model's last restore result as a card with an icon, a title link, category links and a
 * close button. Model changes arrive through sync(), which hides or shows the banner, keeps a copy
 * of the shown result in `result_` and refreshes the parts from it. Clicks go the other way: the
 * links read `result_` at that moment and ask the model's navigation for the details, while the
 * close button asks the model to dismiss the result. The icon is also redrawn when the theme
 * changes.
 */
#include "WynfoldUI/Parts/RestoreResultBanner.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/ElidedName.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace wynfold::ui {
namespace {

// The restore's title in the callout font at medium weight, followed by a small chevron. Where
// it is cut, the setup's name in it is cut first, so that the verdict stays.
class TitleLink final : public QAbstractButton {
public:
    explicit TitleLink(QWidget* parent)
        : QAbstractButton(parent) {
        setFont(calloutFont(QFont::Medium));
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("View restore details"));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    void setName(const QString& name) { name_ = name; }
    QSize sizeHint() const override {
        // The natural width is the text, the gap and the chevron: a text of 120 px asks for 120 +
        // 5 + 9 = 134 px.
        return {textAdvance() + chevronGap + chevronSize, QFontMetrics(font()).height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = WynfoldTheme::of(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics(font());
        // In a widget narrower than its hint the text gives way and the chevron keeps its room: at
        // 100 px wide the text gets at most 100 - 5 - 9 = 86 px.
        const auto textWidth = std::min(textAdvance(), width() - chevronGap - chevronSize);
        painter.setPen(isDown() ? theme.secondary : theme.primary);
        painter.drawText(QPoint(0, metrics.ascent()),
                         fittedTitle(text(), name_, metrics, textWidth));
        const auto chevron =
            symbolPixmap("chevron.right", isDown() ? theme.secondary : theme.primary, chevronSize,
                         devicePixelRatioF());
        // The chevron follows the room given to the text, not the widget's right edge, and sits 1
        // px below the vertical middle.
        painter.drawPixmap(QPoint(textWidth + chevronGap, (height() - chevronSize) / 2 + 1),
                           chevron);
    }

private:
    // Rounded up: the whole-pixel advance can fall short of the glyphs' own by a fraction, and
    // eliding to it cuts a title that fits.
    int textAdvance() const {
        return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    }

    static constexpr int chevronGap = 5;
    static constexpr int chevronSize = 9;
    QString name_;
};

} // namespace

// The click handlers are built once and outlive many results, so they read `result_` when clicked
// instead of capturing one, and do nothing while there is none.
RestoreResultBanner::RestoreResultBanner(WynfoldModel& model, HiddenWhile hiddenWhile,
                                         QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , hiddenWhile_(hiddenWhile)
    , icon_(new QLabel(this))
    , title_(new TitleLink(this))
    , links_(new RestoreResultLinks(
          [this](RestoreResultCategory category) {
              if (result_)
                  model_.navigation().showRestoreDetails(*result_, category);
          },
          this))
    , close_(new Button(
          "", {.role = Button::Role::plain, .size = Button::Size::small, .symbol = "xmark"},
          this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 12},
                          {.padding = 16, .spacing = 10}, this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    card->content()->addLayout(row);

    icon_->setFixedSize(18, 18);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    column->addWidget(title_, 0, Qt::AlignLeft);
    column->addWidget(links_);
    row->addLayout(column, 1);
    close_->setAccessibleName(QStringLiteral("Dismiss restore result"));
    row->addWidget(close_, 0, Qt::AlignTop);

    connect(title_, &QAbstractButton::clicked, this, [this] {
        // No category is passed here, unlike from the category links, so the details open for the
        // restore as a whole.
        if (result_)
            model_.navigation().showRestoreDetails(*result_, std::nullopt);
    });
    connect(close_, &QAbstractButton::clicked, this,
            [this] { model_.restoreState().dismissResult(); });
    // The icon's pixmap has its colour drawn in, so a theme change needs a new pixmap, not just a
    // repaint.
    followTheme(this, [this](const WynfoldTheme&) { showIcon(); });
    new ModelSync(model, this, [this](const WynfoldModel& model) { sync(model); });
}

void RestoreResultBanner::sync(const WynfoldModel& model) {
    const bool hidden = hiddenWhile_ == HiddenWhile::busy
                            ? model.status().isBusy()
                            : model.restoreState().restoreProgress().has_value();
    // While hidden, the banner counts as having no result. `result_` is then cleared, so the same
    // result coming back differs from it and fills the parts again.
    const auto shown = hidden ? std::nullopt : model.restoreState().restoreResult();
    setVisible(shown.has_value());
    // Model changes that leave the shown result alone stop here, so the title and links are not
    // rebuilt. Visibility is set before this and so is always up to date.
    if (shown == result_)
        return;
    result_ = shown;
    if (!result_)
        return;
    // The cast holds because the constructor makes `title_` a TitleLink; the header knows it only
    // as a QAbstractButton. The name must match the one inside the title, since painting passes
    // both to fittedTitle().
    static_cast<TitleLink*>(title_)->setName(qt(result_->name));
    title_->setText(qt(result_->title()));
    title_->setAccessibleName(qt(result_->title()));
    title_->updateGeometry();
    links_->setResult(*result_);
    showIcon();
}

void RestoreResultBanner::showIcon() {
    const auto theme = WynfoldTheme::of(palette());
    // The theme follower may call this with no result set; the icon is then the same as for an
    // incomplete restore.
    const bool complete = result_ && result_->isComplete();
    icon_->setPixmap(symbolPixmap(complete ? "checkmark.circle" : "info.circle",
                                  complete ? theme.mint : theme.accent, 18, devicePixelRatioF()));
}

} // namespace wynfold::ui
