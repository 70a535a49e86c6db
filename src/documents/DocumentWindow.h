// The window side of a document: the MDI child window of the class
// "MDI_ChildClass" and the RichEdit control that fills it.
#pragma once

#include <windows.h>

#include <string>

#include "documents/Documents.h"

constexpr const char* DocumentWindowClass = "MDI_ChildClass";
constexpr int EditorControlId = 1;

namespace DocumentWindow {

// Creates an MDI child of the MDI client with the given title, at the MDI
// client's default place and size. Its user data stays null until the record
// is complete. nullptr when the window could not be created.
HWND CreateChild(const std::string& title);

// Fills document->ChildWindow with its editor: creates the RichEdit control,
// takes its IRichEditOle and ITextDocument, applies the event mask, the text
// limit, the margin and the font, sizes it to the child and finally links the
// child window to the record through its user data.
void BuildEditor(SourceDocument* document);

// Icon 5 (IconDocument) or 6 (IconModifiedDocument) as the window's small
// icon; the frame's menu bar is redrawn because a maximised child shows its
// icon there.
void SetSmallIcon(HWND childWindow, int iconIndex);

}  // namespace DocumentWindow
