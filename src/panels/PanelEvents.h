// Events of the two panel windows, routed here by the event loop: a close
// request hides the panel; a click or double-click on a list entry jumps to
// its line in the active document.
#pragma once

#include "ui/Toolkit.h"

void HandleBrowserPanelEvent(const Event& event);
void HandleOutputPanelEvent(const Event& event);
