// Dates as ISO 8601 text in UTC, the form diagnostic files use.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <string>

namespace wynfold {

// "2025-03-04T05:06:07Z": whole seconds (the fraction is dropped), always UTC.
std::string iso8601UTC(Date date);

} // namespace wynfold
