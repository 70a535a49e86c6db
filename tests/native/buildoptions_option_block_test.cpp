/*
 * Checks the comment block that stores build options behind the program text: the exact bytes
 * written, what is taken from them when read, and that reading undoes writing. OptionBlock::Format
 * ends its lines in CR LF, while the reader works on text whose line breaks are a lone CR, so
 * ToEditorText and ToFileBytes translate between the two forms. Most reader tests pass a whole
 * text to ExtractFromEditorText; one goes through the steps by hand, where OpenBlock has to come
 * before the ReadLine calls that end in a range to remove.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "buildoptions/OptionBlock.h"

// Readable failure output instead of gtest's byte dump; static, so that no
// other test file's printer clashes.
static void PrintTo(const BuildOptions& o, std::ostream* os) {
  *os << "{DESC=" << o.DescFile << " DEFINE=" << o.Define << " COMPRESS=" << o.Compress
      << " USEDFILES=" << o.FileCount << " FILES=[";
  // Goes through all slots instead of stopping at FileCount, because a case can expect a name past
  // the count, such as FILE07 under a count of 3.
  for (int i = 0; i < MaxOptionFiles; ++i)
    if (!o.Files[i].empty()) *os << i << ":" << o.Files[i] << " ";
  *os << "]}";
}

namespace {

// The count is independent of the number of names, so a case can expect a name with a count of 0.
// The names fill the slots from 0 up, and there must be no more than 30 of them, since the copy
// has no bound of its own.
BuildOptions Opts(std::string desc = "", std::string define = "", int32_t compress = 0, int32_t fileCount = 0,
                  std::vector<std::string> files = {}) {
  BuildOptions o;
  o.DescFile = std::move(desc);
  o.Define = std::move(define);
  o.Compress = compress;
  o.FileCount = fileCount;
  for (size_t i = 0; i < files.size(); ++i) o.Files[i] = files[i];
  return o;
}

// The editor holds a line break as the single character CR.
std::string ToEditorText(const std::string& fileBytes) {
  std::string text;
  for (size_t i = 0; i < fileBytes.size(); ++i) {
    text += fileBytes[i];
    // Skips the LF of a CR LF pair, so "a\r\nb" becomes "a\rb" and the indexes after it move down
    // by one. A lone CR or LF is kept as it is.
    if (fileBytes[i] == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
  }
  return text;
}

// Undoes ToEditorText for text whose line breaks were all CR LF.
std::string ToFileBytes(const std::string& editorText) {
  std::string bytes;
  for (char c : editorText) {
    bytes += c;
    if (c == '\r') bytes += '\n';
  }
  return bytes;
}

TEST(OptionBlockWriter, BlockWithoutFurtherFiles) {
  BuildOptions options;
  options.DescFile = "C:\\Libs\\MyLib.desc";
  options.Define = "DEBUG";
  options.Compress = 1;
  EXPECT_EQ(OptionBlock::Format(options),
            "\r\n"
            "/* {==Zelvora InfoStart==}\r\n"
            " * USEDFILES = 0\r\n"
            " * DESC      = C:\\Libs\\MyLib.desc\r\n"
            " * DEFINE    = DEBUG\r\n"
            " * COMPRESS  = 1\r\n"
            " * {==Zelvora InfoEnd==}\r\n"
            " */");
}

// The blank after '=' is written even when nothing follows it, and a count of 0 gives no FILE
// lines at all.
TEST(OptionBlockWriter, EmptyValuesEndTheirLineInEqualsBlank) {
  EXPECT_EQ(OptionBlock::Format(BuildOptions{}),
            "\r\n/* {==Zelvora InfoStart==}\r\n * USEDFILES = 0\r\n * DESC      = \r\n * DEFINE    = \r\n"
            " * COMPRESS  = 0\r\n * {==Zelvora InfoEnd==}\r\n */");
}

TEST(OptionBlockWriter, TwelveFilesKeepTheEqualsColumn) {
  BuildOptions options;
  options.FileCount = 12;
  // Names are set past the count of 12 as well, so that the missing FILE12 shows that the count,
  // not the filled slots, decides what is written.
  for (int i = 0; i < 30; ++i) options.Files[i] = "f" + std::to_string(i) + ".c";
  const std::string block = OptionBlock::Format(options);

  std::string expectedFiles;
  // A two-digit index takes one blank of the padding: 3 characters of " * ", then "FILE9" with 5
  // blanks or "FILE10" with 4, put the '=' at offset 13 either way.
  for (int i = 0; i < 12; ++i)
    expectedFiles += " * FILE" + std::to_string(i) + (i < 10 ? "     " : "    ") + "= f" + std::to_string(i) + ".c\r\n";
  EXPECT_NE(block.find(" * USEDFILES = 12\r\n" + expectedFiles + " * DESC      = \r\n"), std::string::npos);
  EXPECT_EQ(block.find("FILE12"), std::string::npos);
  // The search for '=' begins at the key, because the marker line at the top of the block holds
  // '=' characters too.
  for (const char* key : {" * FILE9 ", " * FILE10", " * FILE11", " * DESC "})
    EXPECT_EQ(block.find('=', block.find(key)) - block.find(key), 13u) << key;
}

// 99 is written as 30, with a line for each slot up to FILE29 even though the names are empty. -3
// is written as 0, so DESC directly follows the count.
TEST(OptionBlockWriter, CountOutsideTheArrayIsWrittenClamped) {
  BuildOptions options;
  options.FileCount = 99;
  EXPECT_NE(OptionBlock::Format(options).find("USEDFILES = 30\r\n"), std::string::npos);
  EXPECT_NE(OptionBlock::Format(options).find("FILE29    = \r\n"), std::string::npos);
  options.FileCount = -3;
  EXPECT_NE(OptionBlock::Format(options).find("USEDFILES = 0\r\n * DESC"), std::string::npos);
}

struct ReaderCase {
  const char* name;
  std::string editorText;
  std::string expectedText;
  int32_t expectedStore;
  BuildOptions expected;
};

// Opening a block is enough to set the store flag: the block that is never closed leaves the text
// untouched, yet gives 1 and its values. A marker that isn't at the start of its line gives 0.
TEST(OptionBlockReader, ExtractsAsTheLoadPassDoes) {
  const std::string marker = "/* {==Zelvora InfoStart==}";
  const ReaderCase cases[] = {
      {"hand-typed, lower case, no blanks or stars",
       "int a;\r/* {==zelvora infostart==}\rusedfiles=2\rfile0=a.c\rfile1=sub\\b.c\rdesc=x.desc\rdefine=DBG\r"
       "compress=1\r*/",
       "int a;", 1, Opts("x.desc", "DBG", 1, 2, {"a.c", "sub\\b.c"})},
      {"blank before the marker: an ordinary comment",
       "int a;\r " + marker + "\r * DESC = x.desc\r */", "int a;\r " + marker + "\r * DESC = x.desc\r */", 0, {}},
      {"marker on the first line, block only", marker + "\r * DESC = x\r */", "", 1, Opts("x")},
      {"marker on the first line, text after it becomes line 0",
       marker + "\r * DESC = x\r */\rint a;\r", "int a;\r", 1, Opts("x")},
      {"text after the block stays on its own line",
       "int a;\r" + marker + "\r * DEFINE = A\r */\rint b;\rint c;", "int a;\rint b;\rint c;", 1, Opts("", "A")},
      {"a second block after text is read as well and overwrites",
       "a\r" + marker + "\r * DESC = one\r * COMPRESS = 1\r */\rb\r" + marker + "\r * DESC = two\r */", "a\rb", 1,
       Opts("two", "", 1)},
      {"blocks back to back", "a\r" + marker + "\r*/\r" + marker + "\rDEFINE=B\r*/\rz", "a\rz", 1, Opts("", "B")},
      {"never closed: nothing removed, values kept",
       "a\r" + marker + "\r * DESC = d\r * USEDFILES = 1", "a\r" + marker + "\r * DESC = d\r * USEDFILES = 1", 1,
       Opts("d", "", 0, 1)},
      {"counts and indexes outside the 30 entries",
       "a\r" + marker + "\r * FILE40 = x\r * FILE-1 = y\r * FILE29 = last\r * USEDFILES = 99\r */", "a", 1,
       [] {
         // Opts fills slots from 0 up, so the single name in the last slot is set by hand. FILE40
         // and FILE-1 leave no trace, and the count of 99 is cut to 30.
         BuildOptions o = Opts("", "", 0, 30);
         o.Files[29] = "last";
         return o;
       }()},
      {"negative count", "a\r" + marker + "\r * USEDFILES = -3\r */", "a", 1, Opts()},
      {"values holding '=' come back whole",
       "a\r" + marker + "\r * DESC      = C:\\a=b\\x.desc\r * DEFINE    = X=1\r * FILE0     = ==\r */", "a", 1,
       Opts("C:\\a=b\\x.desc", "X=1", 0, 0, {"=="})},
      {"blanks trimmed, tabs kept, keys without tabs or case",
       "a\r" + marker + "\r\t*\tDeSc\t=  \tv w\t  \r *  Define =   \r */", "a", 1, Opts("\tv w\t")},
      {"numbers: leading digits, sign, or 0",
       "a\r" + marker + "\r * COMPRESS = +7abc\r * USEDFILES = 3x\r * FILE = zero\r * FILE07 = seven\r */", "a", 1,
       Opts("", "", 7, 3, {"zero", "", "", "", "", "", "", "seven"})},
      {"non-numbers read as 0", "a\r" + marker + "\r * COMPRESS = yes\r */", "a", 1, Opts()},
      {"huge numbers saturate, then clamp",
       "a\r" + marker + "\r * COMPRESS = -99999999999\r * USEDFILES = 99999999999\r */", "a", 1,
       Opts("", "", INT32_MIN, 30)},
      {"closing line may carry blanks but nothing else",
       "a\r" + marker + "\r */ x\r * DESC = d\r   */   \rb", "a\rb", 1, Opts("d")},
      {"text after the marker on its line does not matter", "a\r" + marker + " trailing\r */", "a", 1, {}},
      {"a marker inside an open block is just a block line",
       "a\r" + marker + "\r" + marker + "\r * DESC = d\r */\rb", "a\rb", 1, Opts("d")},
      {"empty program text ahead of a written block", "\r" + marker + "\r */", "", 1, {}},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, since keys missing from a block leave the old values standing and would
    // carry them into the next case.
    BuildOptions options;
    int32_t store = 0;
    EXPECT_EQ(OptionBlock::ExtractFromEditorText(c.editorText, options, store), c.expectedText);
    EXPECT_EQ(store, c.expectedStore);
    EXPECT_EQ(options, c.expected);
  }
}

// FILE1 replaces slot 1 alone; the count, the other name and the remaining values stay. A caller
// who wants nothing but the block's values has to pass in default options.
TEST(OptionBlockReader, KeysMissingFromTheBlockKeepTheirValues) {
  BuildOptions options = Opts("old.desc", "OLD", 1, 2, {"x.c", "y.c"});
  int32_t store = 0;
  OptionBlock::ExtractFromEditorText("a\r/* {==Zelvora InfoStart==}\r * FILE1 = z.c\r */", options, store);
  EXPECT_EQ(options, Opts("old.desc", "OLD", 1, 2, {"x.c", "z.c"}));
}

TEST(OptionBlockReader, StartMarkerTest) {
  EXPECT_TRUE(OptionBlock::BeginsWithStartMarker("/* {==Zelvora InfoStart==}"));
  EXPECT_TRUE(OptionBlock::BeginsWithStartMarker("/* {==ZELVORA infostart==} more"));
  EXPECT_FALSE(OptionBlock::BeginsWithStartMarker(" /* {==Zelvora InfoStart==}"));
  EXPECT_FALSE(OptionBlock::BeginsWithStartMarker("/* {==Zelvora InfoStart=="));  // the line's own characters only
  EXPECT_FALSE(OptionBlock::BeginsWithStartMarker("/*  {==Zelvora InfoStart==}"));
  EXPECT_FALSE(OptionBlock::BeginsWithStartMarker(""));
}

// The calls the load pass makes, with the ranges it removes from the editor.
TEST(OptionBlockReader, LineByLineRemovalRanges) {
  using OptionBlock::EditorLine;
  BuildOptions options;
  int32_t store = 0;

  // "ab" CR marker CR " */" CR "cd": the range runs from the CR after "ab"
  // to the end of " */"; "cd" then is line 1.
  OptionBlock::Reader reader;
  OptionBlock::Removal removal;
  const EditorLine marker{"/* {==Zelvora InfoStart==}", 1, 3, 26};
  const EditorLine closing{" */", 2, 30, 3};
  EXPECT_FALSE(OptionBlock::ReadLine(reader, options, closing, true, removal));  // no block open yet
  OptionBlock::OpenBlock(reader, store, 1, 2);
  EXPECT_EQ(store, 1);
  // The marker line goes through ReadLine too, after OpenBlock, and counts there as a block line
  // that closes nothing.
  EXPECT_FALSE(OptionBlock::ReadLine(reader, options, marker, true, removal));
  ASSERT_TRUE(OptionBlock::ReadLine(reader, options, closing, true, removal));
  EXPECT_EQ(removal.Start, 2);
  // End is exclusive: 30 + 3. The CR behind the closing line stays although one follows, because
  // the CR ahead of the marker is already removed; taking both would join "ab" and "cd".
  EXPECT_EQ(removal.End, 33);
  EXPECT_EQ(removal.ResumeLine, 1);
  EXPECT_FALSE(reader.Open);

  // Marker on line 0: from index 0, taking the CR after the closing line only
  // when there is one.
  for (bool lineBreakFollows : {true, false}) {
    OptionBlock::Reader first;
    OptionBlock::OpenBlock(first, store, 0, 12345);
    EXPECT_FALSE(OptionBlock::ReadLine(first, options, {"/* {==Zelvora InfoStart==}", 0, 0, 26}, true, removal));
    ASSERT_TRUE(OptionBlock::ReadLine(first, options, {" */", 1, 27, 3}, lineBreakFollows, removal));
    EXPECT_EQ(removal.Start, 0);
    EXPECT_EQ(removal.End, lineBreakFollows ? 31 : 30);
    EXPECT_EQ(removal.ResumeLine, 0);
  }
}

// Format begins with a line break of its own, and the reader removes that break with the block.
// This is why the text comes back exactly, even when it is empty or ends in line breaks.
TEST(OptionBlockRoundTrip, SavedFileReadsBackTextAndOptions) {
  BuildOptions full = Opts("C:\\a=b\\My Lib.desc", "X=1 Y", 1, 30);
  for (int i = 0; i < 30; ++i) full.Files[i] = (i % 2 ? "sub\\f" : "D:\\Lib\\f") + std::to_string(i) + ".c";
  // No value here has a blank at either end, as those don't survive; inner blanks, '=' and tabs at
  // the edges do.
  const BuildOptions optionSets[] = {
      {},
      full,
      Opts("x.desc", "\tTAB", -2, 1, {"=a=\t"}),
  };
  const std::string programTexts[] = {
      "",
      "int main(void)\r{\r  return 0;\r}",
      "ends with an empty line\r",
      "\r\r",
      "/* a comment */\rx /* {==Zelvora InfoStart==} mentioned, but not at a line start",
  };
  for (const std::string& text : programTexts) {
    for (const BuildOptions& options : optionSets) {
      SCOPED_TRACE(text);
      // Only the program text is converted, since the block already has CR LF and would get a
      // second LF.
      const std::string file = ToFileBytes(text) + OptionBlock::Format(options);
      BuildOptions readBack;
      int32_t store = 0;
      const std::string shown = OptionBlock::ExtractFromEditorText(ToEditorText(file), readBack, store);
      EXPECT_EQ(shown, text);
      EXPECT_EQ(readBack, options);
      EXPECT_EQ(store, 1);
      // Saving again without edits writes the same bytes.
      EXPECT_EQ(ToFileBytes(shown) + OptionBlock::Format(readBack), file);
    }
  }
}

// The reader trims blanks on both sides of a value, so it can't tell the value's own from the one
// written after '='.
TEST(OptionBlockRoundTrip, BlanksAroundValuesAreLost) {
  const BuildOptions options = Opts("  padded.desc ", " D");
  BuildOptions readBack;
  int32_t store = 0;
  OptionBlock::ExtractFromEditorText(ToEditorText("x" + OptionBlock::Format(options)), readBack, store);
  EXPECT_EQ(readBack.DescFile, "padded.desc");
  EXPECT_EQ(readBack.Define, "D");
}

}  // namespace
