// What a document's file decides beyond its text: the build commands follow
// a name changed by Save As, a save keeps the attributes set on the file and
// never writes a read-only one, and a file larger than the editor's usual
// limit loads whole and still takes typing.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "documents_test_support.h"
#include "shell/Commands.h"
#include "shell/Frame.h"

namespace {

using namespace DocumentsTest;

class DocumentFileState : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    CloseAllDocuments();
    folder = MakeScratchFolder();
    savedFilter = DocumentState.LastPatternIndex;
  }
  void TearDown() override {
    CloseAllDocuments();
    DocumentState.LastPatternIndex = savedFilter;
    RemoveFolder(folder);
  }

  SourceDocument* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteBytes(folder + name, bytes));
    OpenDocument(folder + name);
    return DocumentList::Current();
  }

  // Types one character at the end of the text, as the keyboard would.
  static void TypeAtEnd(HWND editor, char c) {
    const CHARRANGE end = {-1, -1};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SendMessageA(editor, WM_CHAR, static_cast<WPARAM>(c), 1);
  }

  static LRESULT TextLength(HWND editor) {
    GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    return SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0);
  }

  std::string folder;
  int savedFilter = 0;
};

TEST_F(DocumentFileState, SaveAsAppliesTheBuildCommandsOfTheNewName) {
  struct {
    const char* opened;
    const char* savedAs;  // typed with the filter All Files, so taken as it is
    bool buildCommands;
  } const cases[] = {
      {"util.c", "util", false},
      {"notes.txt", "notes.c", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedAs);
    CloseAllDocuments();
    SourceDocument* document = Open(c.opened, "int x;\r\n");
    ASSERT_NE(document, nullptr);
    DocumentState.LastPatternIndex = 2;
    auto answerer = AnswerDialogs({{IDOK, folder + c.savedAs}});
    SendMessageA(Frame.Window, WM_COMMAND, MAKEWPARAM(CmdSaveAs, 0), 0);
    ASSERT_EQ(Finish(answerer).size(), 1u);
    ASSERT_EQ(document->Path, folder + c.savedAs);

    for (int command : {CmdCompile, CmdCheckSyntax, CmdCompilerOptions}) {
      SCOPED_TRACE(command);
      const UINT state = GetMenuState(Commands::MenuBar(), static_cast<UINT>(command), MF_BYCOMMAND);
      EXPECT_EQ((state & MF_GRAYED) == 0, c.buildCommands);
      EXPECT_EQ(SendMessageA(Frame.Toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0,
                c.buildCommands);
    }
  }
}

TEST_F(DocumentFileState, SaveKeepsTheFileAttributesAndSparesAReadOnlyFile) {
  SourceDocument* document = Open("kept.c", "int x;\r\n");
  ASSERT_NE(document, nullptr);
  const std::string path = folder + "kept.c";
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  TypeAtEnd(document->Editor, 'y');
  ASSERT_EQ(SaveDocument(document), 1);
  EXPECT_EQ(ReadBytes(path), "int x;\r\ny");
  const DWORD kept = GetFileAttributesA(path.c_str());
  EXPECT_TRUE(kept & FILE_ATTRIBUTE_HIDDEN) << std::hex << kept;
  EXPECT_TRUE(kept & FILE_ATTRIBUTE_SYSTEM) << std::hex << kept;

  // A read-only file stays as it is, and the save says so.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  TypeAtEnd(document->Editor, 'z');
  auto answerer = AnswerDialogs({{IDOK, ""}});
  EXPECT_EQ(SaveDocument(document), 0);
  const std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "Can't Save File!\r" + path);
  EXPECT_EQ(ReadBytes(path), "int x;\r\ny");
  EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(IsModified(document->Editor));
  EXPECT_FALSE(Exists(path + ".zelvora-saving"));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DocumentFileState, AFileOverTheUsualLimitLoadsWholeAndTakesTyping) {
  // 1,100,000 characters with LF line ends: one character per byte.
  std::string bytes;
  const std::string line = std::string(99, 'a') + "\n";
  while (bytes.size() < 1100000) bytes += line;
  SourceDocument* document = Open("large.txt", bytes);
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(TextLength(document->Editor), static_cast<LRESULT>(bytes.size()));
  TypeAtEnd(document->Editor, 'x');
  EXPECT_EQ(TextLength(document->Editor), static_cast<LRESULT>(bytes.size()) + 1);
}

}  // namespace
