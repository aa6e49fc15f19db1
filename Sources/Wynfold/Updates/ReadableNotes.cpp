// Release notes as plain text. The text is cut before any pattern runs over it, so a huge feed
// entry costs no more than a short one.
#include "Wynfold/Updates/AppUpdates.h"

#include <QRegularExpression>
#include <QString>
#include <QTextBoundaryFinder>

namespace wynfold {

namespace {

// The first `limit` characters as the user sees them (grapheme clusters), not code units.
QString firstCharacters(const QString& text, int limit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (count < limit) {
        if (finder.toNextBoundary() < 0)
            return text;
        ++count;
    }
    return text.left(finder.position());
}

QString withoutMarkup(QString text) {
    static const QRegularExpression scriptsAndStyles(
        QStringLiteral(R"((?is)<(script|style)\b[^>]*>.*?</\1>)"));
    static const QRegularExpression lineBreaks(
        QStringLiteral(R"((?i)<(?:br\s*/?|/p|/div|/li|/h[1-6])\s*>)"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    text.remove(scriptsAndStyles);
    text.replace(lineBreaks, QStringLiteral("\n"));
    text.remove(tags);
    // The ampersand comes last, so that an encoded entity stays the entity's text.
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

std::string AppUpdates::readableNotes(std::string_view text, NotesFormat format) {
    QString notes = firstCharacters(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), releaseNotesLimit);
    if (format == NotesFormat::html)
        notes = withoutMarkup(std::move(notes));
    return notes.trimmed().toStdString();
}

} // namespace wynfold
