#include "Platform/X11/ExecCommandLine.h"

#include <string_view>

namespace wynfold::platform::x11 {
namespace {

// One word of the value before field codes: its text, and whether it was quoted (field codes
// inside quotes are not expanded, but "%%" there is a "%", as GLib and KDE read it).
struct Word {
    std::string text;
    bool quoted = false;
};

bool isQuotedEscape(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

std::optional<std::vector<Word>> words(std::string_view exec) {
    std::vector<Word> found;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ' || exec[i] == '\t') {
            ++i;
            continue;
        }
        Word word;
        while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') {
            if (exec[i] != '"') {
                word.text.push_back(exec[i++]);
                continue;
            }
            word.quoted = true;
            for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\' && i + 1 < exec.size() && isQuotedEscape(exec[i + 1]))
                    ++i;
                else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%')
                    ++i;
                word.text.push_back(exec[i]);
            }
            if (i == exec.size())
                return std::nullopt; // an unclosed quote
            ++i;
        }
        found.push_back(std::move(word));
    }
    return found;
}

// Appends what an unquoted word expands to; false for an unknown field code.
bool expand(const Word& word, const DesktopEntry& entry, std::vector<std::string>& arguments) {
    if (word.quoted) {
        arguments.push_back(word.text);
        return true;
    }
    if (word.text == "%i") {
        if (entry.icon && !entry.icon->empty()) {
            arguments.push_back("--icon");
            arguments.push_back(*entry.icon);
        }
        return true;
    }
    std::string expanded;
    bool hadCode = false;
    for (std::size_t i = 0; i < word.text.size(); ++i) {
        if (word.text[i] != '%') {
            expanded.push_back(word.text[i]);
            continue;
        }
        if (++i == word.text.size())
            return false;
        hadCode = true;
        switch (word.text[i]) {
        case '%':
            expanded.push_back('%');
            break;
        case 'c':
            expanded += entry.name;
            break;
        case 'k':
            expanded += entry.path;
            break;
        case 'f':
        case 'F':
        case 'u':
        case 'U':
        case 'i':
        case 'd':
        case 'D':
        case 'n':
        case 'N':
        case 'v':
        case 'm':
            break;
        default:
            return false;
        }
    }
    // A word that was nothing but a code without a value gives no argument at all.
    if (!expanded.empty() || !hadCode)
        arguments.push_back(std::move(expanded));
    return true;
}

} // namespace

std::optional<std::vector<std::string>> execArguments(const DesktopEntry& entry,
                                                      const std::vector<std::string>& extra) {
    if (!entry.exec)
        return std::nullopt;
    const auto split = words(*entry.exec);
    if (!split)
        return std::nullopt;
    std::vector<std::string> arguments;
    for (const auto& word : *split)
        if (!expand(word, entry, arguments))
            return std::nullopt;
    if (arguments.empty() || arguments.front().empty())
        return std::nullopt;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

} // namespace wynfold::platform::x11
