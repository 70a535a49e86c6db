// Helpers of the editor tests: a document opened from a scratch file, the
// frame in front with the focus in its editor, and real keyboard input typed
// into it and processed. Builds on the documents test support (the program's
// own start-up pieces) and the toolkit's input helpers.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ToolkitTestSupport.h"
#include "core/Frame.h"
#include "documents_test_support.h"

namespace EditorTest {

inline void SendUnicode(char c, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = static_cast<WORD>(static_cast<unsigned char>(c));
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  SendInput(1, &input, sizeof(input));
}

// Types `text` key by key, each handled before the next: characters of the
// keyboard layout as their keys (with Shift where the layout needs it), the
// others as Unicode input.
inline void Type(const std::string& text) {
  for (char c : text) {
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1 || (HIBYTE(scan) & ~1) != 0) {
      SendUnicode(c, false);
      SendUnicode(c, true);
      EXPECT_TRUE(ToolkitTest::WaitForInputHandled()) << "character " << c;
    } else {
      EXPECT_TRUE(ToolkitTest::PressKeyAndWait(LOBYTE(scan), (HIBYTE(scan) & 1) ? ShortcutShift : 0))
          << "character " << c;
    }
  }
}

inline void Press(WORD key, int modifiers = 0) {
  EXPECT_TRUE(ToolkitTest::PressKeyAndWait(key, modifiers)) << "key " << key;
}

inline void SetSelection(HWND editor, int start, int end) {
  CHARRANGE range = {start, end};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Makes the whole text black, to see what a recolouring touches.
inline void ResetColours(HWND editor) {
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = 0;
  SendMessageA(editor, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

class EditorFixture : public testing::Test {
 protected:
  void SetUp() override {
    DocumentsTest::EnsureStarted();
    DocumentsTest::CloseAllDocuments();
    folder = DocumentsTest::MakeScratchFolder();
  }
  void TearDown() override {
    DocumentsTest::CloseAllDocuments();  // modified ones too, without a question
    DocumentsTest::RemoveFolder(folder);
  }

  // Opens a scratch file and puts the keyboard focus in its editor.
  SourceDocument* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(DocumentsTest::WriteBytes(folder + name, bytes));
    OpenDocument(folder + name);
    SourceDocument* document = DocumentList::Current();
    if (!document) return nullptr;
    editor = document->Editor;
    FocusEditor();
    return document;
  }

  void FocusEditor() { EXPECT_TRUE(DocumentsTest::FocusEditor(editor)); }

  std::string Text() const { return DocumentsTest::EditorText(editor); }
  CHARRANGE Selection() const { return DocumentsTest::Selection(editor); }
  // Colours of [start, end); the selection is put back afterwards.
  std::string Colours(int start, int end) const {
    const CHARRANGE kept = Selection();
    std::string map = DocumentsTest::ColourMap(editor, start, end);
    SetSelection(editor, kept.cpMin, kept.cpMax);
    return map;
  }

  std::string folder;
  HWND editor = nullptr;
};

}  // namespace EditorTest
