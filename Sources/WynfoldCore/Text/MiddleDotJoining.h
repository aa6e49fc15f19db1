// Status lines list their parts with a middle dot between them: "2 restored · 1 already in place".
#pragma once

#include <string>
#include <vector>

namespace wynfold {

// The parts in order, joined with " · " (a space, a middle dot, a space).
inline std::string joinedWithMiddleDots(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            text += " · ";
        text += parts[index];
    }
    return text;
}

} // namespace wynfold
