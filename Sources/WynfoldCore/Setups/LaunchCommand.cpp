#include "WynfoldCore/Setups/LaunchCommand.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace wynfold {
namespace {

// Letters, digits and the marks a shell gives no meaning to within a word.
bool isPlain(unsigned char c) {
    constexpr std::string_view plainMarks = "-_./=:,+@%";
    return std::isalnum(c) || c >= 0x80 ||
           plainMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

bool needsQuotes(const std::string& argument) {
    return argument.empty() || !std::ranges::all_of(argument, isPlain);
}

// Single quotes keep everything as it is but a single quote, which ends them for a moment.
std::string quoted(const std::string& argument) {
    if (!needsQuotes(argument))
        return argument;
    std::string text = "'";
    for (const char c : argument)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

} // namespace

std::string LaunchCommand::displayText() const {
    // The program that runs, then its arguments: the name it is given as the first one is only
    // what it calls itself.
    std::string text = quoted(executable);
    for (std::size_t index = 1; index < arguments.size(); ++index)
        text += ' ' + quoted(arguments[index]);
    return text;
}

} // namespace wynfold
