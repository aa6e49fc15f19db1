/*
 * Converts the appearance choice between its stored text, its enum value, its label and the colour
 * scheme to show. Reading goes from the stored value through the text lookup to the enum, and
 * whatever fails on the way ends as the system choice.
 */
#include "WynfoldUI/Kit/WynfoldAppearance.h"

#include "WynfoldCore/Storage/DefaultsValue.h"

namespace wynfold::ui {

std::string_view rawValue(WynfoldAppearance appearance) {
    switch (appearance) {
    case WynfoldAppearance::system:
        return "system";
    case WynfoldAppearance::light:
        return "light";
    case WynfoldAppearance::dark:
        return "dark";
    }
    return "system";
}

std::optional<WynfoldAppearance> appearanceFromRawValue(std::string_view text) {
    // Searching with rawValue keeps reading and writing on one set of texts; a new choice must
    // also join allAppearances to be found here.
    for (const auto appearance : allAppearances)
        if (rawValue(appearance) == text)
            return appearance;
    return std::nullopt;
}

WynfoldAppearance storedAppearance(const std::optional<DefaultsValue>& value) {
    // A missing value and one that holds another type than a string both give null here.
    const auto* text = value ? std::get_if<std::string>(&value->storage) : nullptr;
    if (!text)
        return WynfoldAppearance::system;
    return appearanceFromRawValue(*text).value_or(WynfoldAppearance::system);
}

std::string_view label(WynfoldAppearance appearance) {
    switch (appearance) {
    case WynfoldAppearance::system:
        return "System";
    case WynfoldAppearance::light:
        return "Light";
    case WynfoldAppearance::dark:
        return "Dark";
    }
    return "System";
}

ColorScheme colorScheme(WynfoldAppearance appearance, ColorScheme desktop) {
    switch (appearance) {
    case WynfoldAppearance::light:
        return ColorScheme::light;
    case WynfoldAppearance::dark:
        return ColorScheme::dark;
    case WynfoldAppearance::system:
        break;
    }
    // The system choice takes the desktop's scheme, as would a value outside the enum.
    return desktop;
}

} // namespace wynfold::ui
