#include "WynfoldUI/Guide/GuidePage.h"
