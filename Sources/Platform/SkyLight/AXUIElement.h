// What an AXUIElementRef points at on both sides of the window-server library.
#pragma once

#include "Platform/Accessibility/AXElement.h"

struct __AXUIElement {
    wynfold::platform::AXElement element;
};
