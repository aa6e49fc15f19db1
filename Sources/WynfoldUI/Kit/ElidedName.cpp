/*
 * Searches the title for the name's first, case-sensitive occurrence and rebuilds the title around
 * a shortened copy. One function caps the name's own width however long the title is; the other
 * measures the whole title and narrows the name until it fits.
 */
#include "WynfoldUI/Kit/ElidedName.h"

namespace wynfold::ui {

QString withElidedName(const QString& title, const QString& name, const QFontMetrics& metrics,
                       int width) {
    // An empty name would be found at index 0, so it counts as absent.
    const auto at = name.isEmpty() ? -1 : title.indexOf(name);
    if (at < 0)
        return title;
    const auto shortened = metrics.elidedText(name, Qt::ElideRight, width);
    if (shortened == name)
        return title;
    return title.left(at) + shortened + title.mid(at + name.size());
}

QString fittedTitle(const QString& title, const QString& name, const QFontMetrics& metrics,
                    int width) {
    if (metrics.horizontalAdvance(title) <= width)
        return title;
    const auto at = name.isEmpty() ? -1 : title.indexOf(name);
    if (at >= 0) {
        // With a width of 200 and surrounding words 80 wide, the name is first tried at 120
        // pixels; words of 200 or more skip the loop.
        const auto before = title.left(at);
        const auto after = title.mid(at + name.size());
        // Widths do not add up exactly (kerning across the cut): narrow the name until the
        // whole fits.
        for (int room = width - metrics.horizontalAdvance(before + after); room > 0; --room) {
            const auto shortened = metrics.elidedText(name, Qt::ElideRight, room);
            // Not even the ellipsis fits, and less room cannot help: the whole title is cut
            // instead.
            if (shortened.isEmpty())
                break;
            const auto fitted = before + shortened + after;
            if (metrics.horizontalAdvance(fitted) <= width)
                return fitted;
        }
    }
    return metrics.elidedText(title, Qt::ElideRight, width);
}

} // namespace wynfold::ui
