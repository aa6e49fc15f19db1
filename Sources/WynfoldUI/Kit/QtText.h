// UTF-8 texts of the model as Qt strings and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace wynfold::ui {

inline QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

// A text for a button or a menu item, shown as it is: Qt reads a lone `&` there as a mnemonic.
inline QString withoutMnemonics(std::string_view text) {
    return qt(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace wynfold::ui
