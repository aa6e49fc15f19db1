#include "WynfoldCore/Setups/LaunchCommand.h"

#include "WynfoldCore/Text/MiddleElision.h"
#include "WynfoldCore/Text/UTF8Repair.h"

#include <algorithm>
#include <cctype>

namespace wynfold {
namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Letters, digits and the marks a shell gives no meaning to within a word.
bool isPlain(unsigned char c) {
    constexpr std::string_view plainMarks = "-_./=:,+@%";
    return std::isalnum(c) || c >= 0x80 ||
           plainMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

// Text a user can read: UTF-8 without control characters.
bool isReadable(std::string_view word) {
    return isValidUTF8(word) && std::ranges::none_of(word, [](char c) {
               return isControl(static_cast<unsigned char>(c));
           });
}

std::string hexByte(unsigned char c) {
    constexpr std::string_view digits = "0123456789abcdef";
    return std::string("\\x") + digits[c >> 4] + digits[c & 0x0F];
}

// The word's characters as they are, its control characters and stray bytes as \xHH, with
// `escaped` written before each byte `mustEscape` names.
template <class MustEscape> std::string visible(std::string_view word, MustEscape mustEscape) {
    std::string text;
    for (std::size_t index = 0; index < word.size();) {
        const auto c = static_cast<unsigned char>(word[index]);
        const auto length = utf8SequenceLength(word, index);
        if (length == 0 || isControl(c)) {
            text += hexByte(c);
            ++index;
            continue;
        }
        if (mustEscape(c))
            text += '\\';
        text.append(word.substr(index, length));
        index += length;
    }
    return text;
}

// Single quotes keep everything as it is but a single quote, which ends them for a moment; a word
// that is not readable text goes within $'…', where \xHH stands for a byte.
std::string quoted(const std::string& argument) {
    if (!isReadable(argument))
        return "$'" + visible(argument, [](unsigned char c) { return c == '\'' || c == '\\'; }) +
               "'";
    if (!argument.empty() && std::ranges::all_of(argument, isPlain))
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

std::string LaunchCommand::shownText() const {
    return elidedInMiddle(displayText(), shownTextLimit);
}

std::string LaunchCommand::shownWord(std::string_view word) {
    return elidedInMiddle(visible(word, [](unsigned char) { return false; }), shownWordLimit);
}

} // namespace wynfold
