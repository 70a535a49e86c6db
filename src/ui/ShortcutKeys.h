// Keyboard side of the toolkit's message pump: per-window shortcut tables and
// the focus movement of Tab / Shift+Tab. Used by the toolkit's own files.
#pragma once

#include <windows.h>

#include "ui/WindowTable.h"

namespace Ui::ShortcutKeys {

// Gives a newly opened window the default focus shortcuts Tab and Shift+Tab.
void InstallDefaults(Table::WindowRecord& window);

// Called for every message the pump takes, before TranslateMessage. Returns
// true when the key was a shortcut of the active toolkit window and was
// handled (or swallowed), so the message must not be dispatched.
bool Translate(const MSG& message);

}  // namespace Ui::ShortcutKeys
