// The argument list that a desktop entry's Exec value stands for. It is run as it is, never
// through a shell: the value comes from files anyone may have written, and quoting is undone
// here by the Desktop Entry rules alone.
#pragma once

#include "Platform/X11/DesktopEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

// The program and its arguments, with `extra` appended as separate arguments. Field codes are
// expanded as freedesktop.org's Desktop Entry rules say: file and URL codes give no arguments (the
// system opens apps, not documents), %i the entry's icon, %c its name, %k its file, %% a percent
// sign, and deprecated codes nothing. Absent when the value is malformed (an unclosed quote, an
// unknown field code) or names no program.
std::optional<std::vector<std::string>> execArguments(const DesktopEntry& entry,
                                                      const std::vector<std::string>& extra);

} // namespace wynfold::platform::x11
