// Saving: the written bytes, the marker, the Save As naming rules and
// overwrite question (through the real dialogs), the build commands following
// a new name, the file's attributes kept, failures that must leave the old
// file as it was, and a file over the editor's usual limit that still takes
// typing.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "core/Frame.h"
#include "core/Icons.h"
#include "core/Program.h"
#include "documents/DocumentNames.h"
#include "documents/DocumentStream.h"
#include "documents_test_support.h"
#include "shell/Commands.h"

namespace {

using namespace DocumentsTest;

class DocumentsSave : public testing::Test {
 protected:
  void SetUp() override {
    EnsureStarted();
    folder = MakeScratchFolder();
  }
  void TearDown() override {
    FileSlots.WriteLimit = -1;
    CloseAllDocuments();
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

  // A new document holding `text`, saved through Save As with the given
  // filter preselected and `typed` as the file name.
  SourceDocument* NewAndSaveAs(const std::string& text, int filter, const std::string& typed, int& result) {
    NewDocument();
    SourceDocument* document = DocumentList::Current();
    SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    DocumentState.LastPatternIndex = filter;
    auto answerer = AnswerDialogs({{IDOK, typed}});
    result = SaveDocumentAs(document);
    const std::vector<SeenDialog> seen = Finish(answerer);
    EXPECT_EQ(seen.size(), 1u);
    if (!seen.empty()) {
      EXPECT_EQ(seen[0].Title, "Save File...");
    }
    return document;
  }

  static LRESULT TextLength(HWND editor) {
    GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    return SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0);
  }

  std::string folder;
};

TEST_F(DocumentsSave, OpeningAndSavingUnchangedGivesIdenticalBytes) {
  std::string block = "\r\n/* {==Zelvora InfoStart==}\r\n * USEDFILES = 12\r\n";
  for (int i = 0; i < 12; ++i)
    block += " * FILE" + std::to_string(i) + (i < 10 ? "     = part" : "    = part") + std::to_string(i) + ".c\r\n";
  block += " * DESC      = C:\\libs\\round.desc\r\n * DEFINE    = ROUND\r\n * COMPRESS  = 1\r\n"
           " * {==Zelvora InfoEnd==}\r\n */";
  const std::string withBlock = "int main;\r\n/* a\r\n   comment */\r\n\r\nreturn 0;\r\n" + block;
  const std::string plain = "just text\r\n\r\nint x;";
  // The file is read in chunks of 4096 bytes: a line break across the first
  // boundary must stay one line break.
  std::string straddling;
  while (straddling.size() < 4080) straddling += "int abc;\r\n";
  straddling += std::string(4095 - straddling.size(), 'y') + "\r\nint tail;\r\n";
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  for (const Case& c : {Case{"round.c", withBlock}, Case{"plain.c", plain}, Case{"notes.txt", withBlock},
                        Case{"straddling.c", straddling}}) {
    SourceDocument* document = Open(c.Name, c.Bytes);
    ASSERT_EQ(SaveDocument(document), 1) << c.Name;
    EXPECT_EQ(ReadBytes(folder + c.Name), c.Bytes) << c.Name;
    EXPECT_FALSE(Exists(DocumentNames::TemporarySaveName(folder + c.Name))) << c.Name;
  }
}

TEST_F(DocumentsSave, FirstChangeShowsTheMarkerAndSavingTakesItAway) {
  SourceDocument* document = Open("mark.c", "int a;");
  HWND editor = document->Editor;
  EXPECT_EQ(WindowTitle(document->ChildWindow), "mark.c");
  EXPECT_EQ(document->MarkerShown, 0);

  TypeAtEnd(editor, 'x');
  EXPECT_EQ(WindowTitle(document->ChildWindow), "mark.c*");
  EXPECT_EQ(SmallIcon(document->ChildWindow), Icons::Get(IconModifiedDocument));
  EXPECT_EQ(document->MarkerShown, 1);
  TypeAtEnd(editor, 'y');
  EXPECT_EQ(WindowTitle(document->ChildWindow), "mark.c*");

  ASSERT_EQ(SaveDocument(document), 1);
  EXPECT_EQ(ReadBytes(folder + "mark.c"), "int a;xy");
  EXPECT_EQ(WindowTitle(document->ChildWindow), "mark.c");
  EXPECT_EQ(SmallIcon(document->ChildWindow), Icons::Get(IconDocument));
  EXPECT_EQ(document->MarkerShown, 0);
  EXPECT_FALSE(IsModified(editor));
}

TEST_F(DocumentsSave, FailedSaveLeavesTheOldFileAndTheDocumentModified) {
  const std::string original = "int original;\r\nchar kept;\r\n";
  struct Case {
    const char* Name;
    bool BlockTemporaryName;  // a folder stands where the temporary file would go
    int64_t WriteLimit;       // the disk "fills up" after this many bytes
  };
  const Case cases[] = {
      {"blocked.c", true, -1},
      {"midtext.c", false, 10},
      {"midblock.c", false, 40},  // the text is written, the OptionBlock is cut
  };
  for (const Case& c : cases) {
    SourceDocument* document = Open(c.Name, original);
    const std::string path = folder + c.Name;
    document->StoreOptions = 1;
    TypeAtEnd(document->Editor, 'z');
    ASSERT_EQ(WindowTitle(document->ChildWindow), std::string(c.Name) + "*");
    const std::string temporary = DocumentNames::TemporarySaveName(path);
    if (c.BlockTemporaryName) {
      ASSERT_TRUE(CreateDirectoryA(temporary.c_str(), nullptr));
    }
    FileSlots.WriteLimit = c.WriteLimit;

    auto answerer = AnswerDialogs({{IDOK, ""}});
    EXPECT_EQ(SaveDocument(document), 0) << c.Name;
    const std::vector<SeenDialog> seen = Finish(answerer);
    FileSlots.WriteLimit = -1;

    ASSERT_EQ(seen.size(), 1u) << c.Name;
    EXPECT_EQ(seen[0].Title, "Zelvora");
    EXPECT_EQ(seen[0].Text, "Can't Save File!\r" + path);
    EXPECT_EQ(ReadBytes(path), original) << c.Name;
    EXPECT_TRUE(IsModified(document->Editor)) << c.Name;
    EXPECT_EQ(WindowTitle(document->ChildWindow), std::string(c.Name) + "*");
    if (!c.BlockTemporaryName) {
      EXPECT_FALSE(Exists(temporary)) << c.Name;
    }

    // Once the obstacle is gone the same document saves normally.
    if (c.BlockTemporaryName) RemoveDirectoryA(temporary.c_str());
    EXPECT_EQ(SaveDocument(document), 1) << c.Name;
    EXPECT_EQ(ReadBytes(path).substr(0, original.size() + 1), original + "z");
  }
}

TEST_F(DocumentsSave, SaveAsAddsTheExtensionOfTheChosenFilter) {
  struct Case {
    int Filter;
    const char* Typed;
    const char* Stored;
    int IsCSource;
  };
  const Case cases[] = {
      {0, "util", "util.c", 1},
      {1, "util", "util.h", 1},
      {2, "util", "util", 0},
      {0, "readme.txt", "readme.txt", 0},
  };
  for (const Case& c : cases) {
    int result = 0;
    SourceDocument* document = NewAndSaveAs("int a;", c.Filter, folder + c.Typed, result);
    EXPECT_EQ(result, 1) << c.Typed << " " << c.Filter;
    EXPECT_EQ(document->Path, folder + c.Stored);
    EXPECT_EQ(document->Name, c.Stored);
    EXPECT_EQ(document->IsCSource, c.IsCSource);
    EXPECT_EQ(WindowTitle(document->ChildWindow), c.Stored);
    EXPECT_EQ(DocumentState.LastPatternIndex, c.Filter);
    // A new document stores its options, but only a C source carries the block.
    const std::string expected = c.IsCSource ? "int a;" + std::string(EmptyOptionBlock) : "int a;";
    EXPECT_EQ(ReadBytes(folder + c.Stored), expected) << c.Stored;
    CloseDocument(document);
    DeleteFileA((folder + c.Stored).c_str());
  }
}

TEST_F(DocumentsSave, CancelledSaveDialogChangesNothing) {
  NewDocument();
  SourceDocument* document = DocumentList::Current();
  DocumentState.LastPatternIndex = 1;
  auto answerer = AnswerDialogs({{IDCANCEL, ""}});
  EXPECT_EQ(SaveDocumentAs(document), 0);
  EXPECT_EQ(Finish(answerer).size(), 1u);
  EXPECT_EQ(DocumentState.LastPatternIndex, -1);
  EXPECT_EQ(document->Path, "");
  EXPECT_EQ(WindowTitle(document->ChildWindow), "Untitled");
}

TEST_F(DocumentsSave, OverwriteQuestionYesNoCancel) {
  const std::string taken = folder + "taken.c";
  const std::string question = "The File '" + taken + "' does allready exist.\rDo you want to overwrite it?";
  ASSERT_TRUE(WriteBytes(taken, "old"));

  // No: the dialog comes again, and the second name is used.
  NewDocument();
  SourceDocument* document = DocumentList::Current();
  SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new"));
  document->StoreOptions = 0;
  DocumentState.LastPatternIndex = 0;
  auto answerer = AnswerDialogs({{IDOK, folder + "taken"}, {IDNO, ""}, {IDOK, folder + "other"}});
  EXPECT_EQ(SaveDocumentAs(document), 1);
  std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].Title, "Zelvora");
  EXPECT_EQ(seen[1].Text, question);
  EXPECT_EQ(seen[2].Title, "Save File...");
  EXPECT_EQ(ReadBytes(taken), "old");
  EXPECT_EQ(ReadBytes(folder + "other.c"), "new");
  EXPECT_EQ(document->Name, "other.c");

  // Cancel: nothing changes.
  answerer = AnswerDialogs({{IDOK, folder + "taken"}, {IDCANCEL, ""}});
  EXPECT_EQ(SaveDocumentAs(document), 0);
  EXPECT_EQ(Finish(answerer).size(), 2u);
  EXPECT_EQ(ReadBytes(taken), "old");
  EXPECT_EQ(document->Path, folder + "other.c");
  EXPECT_EQ(WindowTitle(document->ChildWindow), "other.c");

  // Yes: the file is overwritten.
  answerer = AnswerDialogs({{IDOK, folder + "taken"}, {IDYES, ""}});
  EXPECT_EQ(SaveDocumentAs(document), 1);
  EXPECT_EQ(Finish(answerer).size(), 2u);
  EXPECT_EQ(ReadBytes(taken), "new");
  EXPECT_EQ(document->Path, taken);
}

// Windows takes these names for a device in every folder: a save to one
// would put the text nowhere, and the final move could replace the device
// itself. The device counts as an existing file, so a save that got past the
// refusal would stop at the overwrite question, which is cancelled here:
// nothing is ever written to the device, whatever the program does.
TEST_F(DocumentsSave, SaveAsRefusesADeviceNameBeforeWritingAnything) {
  struct Case {
    const char* Typed;
    int Filter;
    const char* Stored;
    const char* Device;
  };
  const Case cases[] = {
      {"nul", 0, "nul.c", "NUL"},  // the filter's extension makes it the device
      {"Con .H", 2, "Con .H", "CON"},
  };
  NewDocument();
  SourceDocument* document = DocumentList::Current();
  SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("kept"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored);
    const std::string path = folder + c.Stored;
    ASSERT_TRUE(Exists(path)) << "the overwrite question would not guard the device";
    DocumentState.LastPatternIndex = c.Filter;
    auto answerer = AnswerDialogs({{IDOK, folder + c.Typed}, {IDCANCEL, ""}, {IDCANCEL, ""}});
    EXPECT_EQ(SaveDocumentAs(document), 0);
    const std::vector<SeenDialog> seen = Finish(answerer);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].Title, "Zelvora");
    EXPECT_EQ(seen[1].Text, "Can't Save File!\r" + path + "\rWindows reserves the name " + c.Device +
                                ", with or without an extension, for a device.\rPlease choose another name.");
    EXPECT_EQ(seen[2].Title, "Save File...") << "the name can be chosen again";
    EXPECT_EQ(document->Path, "");
    EXPECT_EQ(WindowTitle(document->ChildWindow), "Untitled");
    EXPECT_TRUE(IsModified(document->Editor));
  }
  WIN32_FIND_DATAA found = {};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::string> entries;
  do {
    if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..") entries.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_TRUE(entries.empty()) << entries.front();
}

// Two windows never hold one file: saving one would overwrite the other's
// text. A document's own file is no other's, so saving it under its own name
// asks only the usual overwrite question.
TEST_F(DocumentsSave, SaveAsRefusesTheFileOfAnotherOpenDocument) {
  SourceDocument* held = Open("held.c", "int held;");
  NewDocument();
  SourceDocument* document = DocumentList::Current();
  SendMessageA(document->Editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new"));
  const std::string typed = folder + "HELD.C";
  auto answerer = AnswerDialogs({{IDOK, typed}, {IDCANCEL, ""}, {IDCANCEL, ""}});
  EXPECT_EQ(SaveDocumentAs(document), 0);
  std::vector<SeenDialog> seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].Title, "Zelvora");
  EXPECT_EQ(seen[1].Text, "The File '" + typed +
                              "' is already open in another window.\rClose that window first, or choose another name.");
  EXPECT_EQ(seen[2].Title, "Save File...");
  EXPECT_EQ(ReadBytes(folder + "held.c"), "int held;");
  EXPECT_EQ(document->Path, "");
  EXPECT_EQ(DocumentList::Count(), 2);

  held->StoreOptions = 0;
  SendMessageA(Frame.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(held->ChildWindow), 0);
  SendMessageA(held->Editor, WM_CHAR, 'x', 1);
  answerer = AnswerDialogs({{IDOK, folder + "Held.c"}, {IDYES, ""}});
  EXPECT_EQ(SaveDocumentAs(held), 1);
  seen = Finish(answerer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Text, "The File '" + folder + "Held.c' does allready exist.\rDo you want to overwrite it?");
  EXPECT_EQ(ReadBytes(folder + "held.c"), "xint held;");
}

TEST_F(DocumentsSave, SaveAsAppliesTheBuildCommandsOfTheNewName) {
  struct {
    const char* opened;
    const char* savedAs;  // typed with the filter All Files, so taken as it is
    bool buildCommands;
  } const cases[] = {
      {"util.c", "util", false},
      {"notes.txt", "notes.c", true},
  };
  const int savedFilter = DocumentState.LastPatternIndex;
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
  DocumentState.LastPatternIndex = savedFilter;
}

TEST_F(DocumentsSave, SaveKeepsTheFileAttributesAndSparesAReadOnlyFile) {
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

TEST_F(DocumentsSave, AFileOverTheUsualLimitLoadsWholeAndTakesTyping) {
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
