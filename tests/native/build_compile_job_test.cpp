/*
 * Checks the bookkeeping of a library build without starting a tool. Begin fills a job with its
 * sources, names and counters; the stage and the current source then decide which output is
 * expected and, once a tool has ended, which step follows. File stamps taken before and after a
 * tool tell whether it wrote its output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build/CompileJob.h"

namespace {

using CompileJob::FileStamp;
using CompileJob::Step;

BuildOptions LibraryOptions() {
  BuildOptions options;
  options.DescFile = "desc\\MyLib.desc";
  options.FileCount = 2;
  options.Files[0] = "sub\\Io.c";
  options.Files[1] = "D:\\Lib\\Other.c";
  return options;
}

TEST(CompileJob, BeginListsTheSourcesAndTheNames) {
  BuildJobRecord job;
  // Begin must reset the count, or names from the earlier build would stay in the list ahead of
  // the error file.
  job.TempFileCount = 7;  // left from an earlier build
  CompileJob::Begin(job, "C:\\Src\\Util.c", LibraryOptions());
  EXPECT_EQ(job.SourceCount, 3);
  EXPECT_EQ(std::vector<std::string>(job.Sources.begin(), job.Sources.begin() + 3),
            (std::vector<std::string>{"C:\\Src\\Util.c", "C:\\Src\\sub\\Io.c", "D:\\Lib\\Other.c"}));
  EXPECT_EQ(job.LibraryName, "MyLib.lib");
  ASSERT_EQ(job.TempFileCount, 1);
  EXPECT_EQ(job.TempFiles[0], "~ld_errors.txt");
  // Sources are counted from 1 here, while the Sources array starts at 0.
  EXPECT_EQ(job.CurrentSource, 1);
  EXPECT_EQ(job.Stage, 1);
  EXPECT_EQ(CompileJob::CurrentSourcePath(job), "C:\\Src\\Util.c");
  EXPECT_EQ(CompileJob::DescFilePath(job), "C:\\Src\\desc\\MyLib.desc");
  EXPECT_EQ(CompileJob::DescCopyName(job), "MyLib.desc");

  // A file count beyond the options' 30 entries never reads past them.
  BuildOptions many = LibraryOptions();
  many.FileCount = 1000;
  CompileJob::Begin(job, "C:\\Src\\Util.c", many);
  // The document takes one place in addition to the option files, hence the extra 1.
  EXPECT_EQ(job.SourceCount, MaxOptionFiles + 1);
}

TEST(CompileJob, EachStageWritesItsOwnOutput) {
  BuildJobRecord job;
  CompileJob::Begin(job, "C:\\Src\\Util.c", LibraryOptions());
  EXPECT_EQ(CompileJob::StageOutput(job), "Util.obj");
  job.CurrentSource = 2;
  EXPECT_EQ(CompileJob::StageOutput(job), "Io.obj");
  // From here on the output no longer depends on CurrentSource, which still points at the second
  // source.
  job.Stage = 2;
  EXPECT_EQ(CompileJob::StageOutput(job), "MyLib.lib");
  job.Stage = 3;  // the library goes to UserLibPath, never deleted
  EXPECT_EQ(CompileJob::StageOutput(job), "");
  job.Stage = 1;
  job.CurrentSource = 4;  // past the list
  EXPECT_EQ(CompileJob::CurrentSourcePath(job), "");
}

// A source that compiled leads to the next one until the current number equals the count: 2 of 3
// goes on compiling, 3 of 3 starts the librarian. A missing output ends the build with the failure
// of its own stage.
TEST(CompileJob, WhatFollowsATool) {
  struct {
    int stage, current, count;
    bool produced;
    Step step;
  } const cases[] = {
      {1, 1, 3, true, Step::CompileNextSource}, {1, 2, 3, true, Step::CompileNextSource},
      {1, 3, 3, true, Step::RunLibrarian},      {1, 1, 1, true, Step::RunLibrarian},
      {1, 2, 3, false, Step::SourceFailed},     {1, 3, 3, false, Step::SourceFailed},
      {2, 3, 3, true, Step::RunLibraryMaker},   {2, 3, 3, false, Step::LibrarianFailed},
      {3, 3, 3, true, Step::Succeeded},         {3, 3, 3, false, Step::LibraryMakerFailed},
  };
  for (const auto& c : cases) {
    BuildJobRecord job;
    job.Stage = c.stage;
    job.CurrentSource = c.current;
    job.SourceCount = c.count;
    EXPECT_EQ(CompileJob::AfterTool(job, c.produced), c.step)
        << "stage " << c.stage << ", source " << c.current << " of " << c.count << ", produced " << c.produced;
  }
}

TEST(CompileJob, TheTemporaryFileListNeverOverflows) {
  BuildJobRecord job;
  // Offers five names more than fit. The first ones are kept and the late ones dropped, so the
  // last entry is f99 and not f104.
  for (int i = 0; i < BuildListCapacity + 5; ++i) CompileJob::RecordTempFile(job, "f" + std::to_string(i));
  EXPECT_EQ(job.TempFileCount, BuildListCapacity);
  EXPECT_EQ(job.TempFiles[BuildListCapacity - 1], "f99");
}

// A file that exists is not proof enough, since it may be left from an earlier build. Either a new
// time or a new size counts as written; a file that has vanished does not.
TEST(CompileJob, OnlyANewOrChangedFileWasWrittenByTheTool) {
  const FileStamp none;
  const FileStamp old = {true, 1000, 10};
  struct {
    const char* name;
    FileStamp before, after;
    bool written;
  } const cases[] = {
      {"still absent", none, none, false},
      {"new", none, old, true},
      {"left as it was", old, old, false},
      {"rewritten", old, {true, 2000, 10}, true},
      {"changed in size only", old, {true, 1000, 12}, true},
      {"deleted", old, none, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CompileJob::WrittenSince(c.before, c.after), c.written) << c.name;
}

}  // namespace
