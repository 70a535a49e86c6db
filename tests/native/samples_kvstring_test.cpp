// The sample library in samples/KvString: a new user's first build, so its
// build options, description and sources must agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildoptions/OptionBlock.h"
#include "csyntax/Keywords.h"
#include "csyntax/ProcedureScan.h"
#include "librarymaker/DescFile.h"
#include "librarymaker/LibraryMaker.h"
#include "../support/EditorTextForm.h"
#include "test_paths.h"
#include "tools_test_support.h"

namespace {

const std::string Folder = TestPaths::Samples() + "/KvString/";

TEST(SampleLibrary, MainSourceCarriesItsBuildOptionsAsZelvoraWritesThem) {
  const std::string bytes = ToolsTest::ReadBytes(Folder + "KvString.c");
  BuildOptions options;
  int32_t storeOptions = 0;
  const std::string program = OptionBlock::ExtractFromEditorText(EditorTextForm(bytes), options, storeOptions);
  EXPECT_EQ(storeOptions, 1);
  EXPECT_EQ(options.DescFile, "KvString.desc");
  EXPECT_EQ(options.Define, "");
  EXPECT_EQ(options.Compress, 1);
  ASSERT_EQ(options.FileCount, 2);
  EXPECT_EQ(options.Files[0], "StrCase.c");
  EXPECT_EQ(options.Files[1], "StrSearch.c");

  // Byte for byte what saving the shown text writes back: CR LF line ends,
  // no tab (loading would expand it), the block right behind the last line.
  std::string saved;
  for (char c : program) saved += c == '\r' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(saved + OptionBlock::Format(options), bytes);
  EXPECT_EQ(program.find('\t'), std::string::npos);
}

TEST(SampleLibrary, DescriptionOffersWhatTheSourcesDefineAndTheHeaderDeclares) {
  DescFile::Description description;
  std::vector<std::string> errors;
  ASSERT_TRUE(DescFile::Read(ToolsTest::ReadBytes(Folder + "KvString.desc"), description, errors))
      << testing::PrintToString(errors);
  EXPECT_EQ(description.Library, LibraryMaker::LibraryNameFor(LibraryMaker::ArchiveNameFor("KvString.desc")));

  // The scanner reads identifiers through the program's fixed tables.
  Keywords::FillKeywordTable();
  Keywords::FillIdentifierChars();
  std::vector<std::string> defined;
  for (const char* source : {"KvString.c", "StrCase.c", "StrSearch.c"}) {
    const std::string text = EditorTextForm(ToolsTest::ReadBytes(Folder + source));
    std::vector<ProcedureEntry> entries(ProcedureCapacity);
    const int count = ProcedureScan::ScanText(text.c_str(), entries.data(), ProcedureCapacity);
    for (int i = 0; i < count; ++i) defined.push_back(entries[i].Text);
  }
  const std::string header = ToolsTest::ReadBytes(Folder + "KvString.h");
  for (const DescFile::Function& function : description.Functions) {
    SCOPED_TRACE(function.Name);
    EXPECT_EQ(std::count(defined.begin(), defined.end(), function.Name), 1);
    EXPECT_NE(header.find(" " + function.Name + "("), std::string::npos);
    EXPECT_FALSE(function.Help.empty());
  }
}

}  // namespace
