/*
 * Presents the app's version, licence and web site in a small window-modal dialog. aboutContent
 * first turns the build data into plain strings, and the dialog then lays them out in one column
 * without looking at the build itself. The dialog deletes itself when it closes, so a caller must
 * not use a plain pointer to it after that.
 */
#include "WynfoldUI/Shell/AboutDialog.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldMark.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Shared by all the labels. With the side margins of 32 the face comes to 300 + 64 = 364 wide,
// unless a button needs more.
constexpr int textWidth = 300;

// The dialog's face: the cards' surface colour in either appearance.
class Face final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Takes the colour from the palette at each paint, so a change of appearance shows with the
    // next repaint and no colour has to be stored.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), WynfoldTheme::of(palette()).surface);
    }
};

// Returns the label it was given, so it can wrap the call that creates it. The fixed width also
// gives a wrapping label a definite width to work out its height from.
PlainLabel* centred(PlainLabel* label) {
    label->setAlignment(Qt::AlignHCenter);
    label->setFixedWidth(textWidth);
    return label;
}

} // namespace

// An empty address becomes an empty optional, which makes the dialog leave out the link
// altogether.
AboutContent aboutContent(const BuildInfo& build, const std::string& website) {
    // As the AppStream metadata says it (summary, project_license).
    return {.summary = "Save and restore window layouts over screens and Desktops",
            .version = versionLine(build),
            .licence = "Proprietary licence",
            .website = website.empty() ? std::nullopt : std::optional(website)};
}

AboutDialog::AboutDialog(QWidget* window, const AboutContent& content)
    : QDialog(window) {
    setWindowTitle(QStringLiteral("About Wynfold"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* face = new Face(this);
    outer->addWidget(face);

    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(32, 28, 32, 20);
    column->setSpacing(6);
    column->addWidget(new WynfoldMark(64, face), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(
        centred(styledLabel("Wynfold", title2Font(QFont::DemiBold), TextRole::primary, face)));
    column->addWidget(
        centred(styledLabel(content.version, calloutFont(), TextRole::secondary, face)));
    column->addSpacing(8);
    column->addWidget(
        centred(wrappingStyledLabel(content.summary, calloutFont(), TextRole::primary, face)));
    column->addSpacing(8);
    column->addWidget(
        centred(styledLabel(content.licence, captionFont(), TextRole::secondary, face)));
    if (content.website) {
        auto* website = new Button(*content.website,
                                   {.role = Button::Role::plain,
                                    .symbol = "arrow.up.right",
                                    .symbolSide = Button::SymbolSide::trailing,
                                    .tint = TextRole::accent,
                                    .font = captionFont()},
                                   face);
        website->setObjectName(QStringLiteral("websiteLink"));
        // Strict parsing yields an invalid URL for a malformed address instead of a corrected one.
        // The handler holds its own copy, since `content` is only a reference and may be gone by
        // the time of the click.
        const auto address = QUrl(qt(*content.website), QUrl::StrictMode);
        connect(website, &QAbstractButton::clicked, this,
                [address] { QDesktopServices::openUrl(address); });
        column->addWidget(website, 0, Qt::AlignHCenter);
    }
    column->addSpacing(18);
    auto* close = new Button("Close", {.role = Button::Role::prominent}, face);
    // Lets the Enter key close the dialog too.
    close->setDefault(true);
    connect(close, &QAbstractButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);
}

} // namespace wynfold::ui
