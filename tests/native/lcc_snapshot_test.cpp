// A check that starts from the state saved between two of its source's
// file-scope declarations (most often at its first line of code) gives what
// a check from the start gives, and a state is used only while the source's
// text before that place, the options and every file the headers looked for
// are as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lcc/Checker.h"
#include "lcc/Diagnostics.h"
#include "lcc_test_support.h"

namespace {

constexpr const char* StateFolder = "states/";

// Files in memory whose stamps change whenever they are written.
struct Tree {
  LccTest::MemoryFiles Memory;
  std::map<std::string, uint64_t> Versions;
  std::vector<std::string> Defines;
  uint64_t WorthBytes = 0;  // of headers, for a state to be saved
  std::vector<std::string> Reads;  // the paths the last check read

  void Set(const std::string& path, const std::string& text) {
    Memory.Files[path] = text;
    ++Versions[path];
  }

  Lcc::SnapshotPlace Place() {
    Lcc::SnapshotPlace place;
    place.Folder = StateFolder;
    place.Identity = "test";
    place.WorthBytes = WorthBytes;
    place.Stamp = [this](const std::string& path) {
      Lcc::FileStamp stamp;
      const auto found = Memory.Files.find(path);
      if (found != Memory.Files.end()) {
        stamp.Exists = true;
        stamp.Size = found->second.size();
        stamp.Time = Versions[path];
      } else if (path.rfind(LccTest::IncludeFolder, 0) == 0) {
        stamp = Lcc::DiskFiles().Stamp(path);
      }
      return stamp;
    };
    place.Replace = [this](const std::string& path, std::string_view bytes) {
      Set(path, std::string(bytes));
      return true;
    };
    place.List = [this](const std::string& folder) {
      std::vector<std::string> names;
      for (const auto& [path, text] : Memory.Files) {
        if (path.rfind(folder, 0) == 0) names.push_back(path.substr(folder.size()));
      }
      return names;
    };
    place.Remove = [this](const std::string& path) { Memory.Files.erase(path); };
    return place;
  }

  Lcc::CheckResult Check(bool states, const std::string& source = "Frag.c") {
    Lcc::CheckSettings settings;
    settings.SourcePath = source;
    settings.Defines = Defines;
    settings.IncludeFolders = {"inc/"};
    settings.SystemFolders = {LccTest::IncludeFolder};
    settings.WarnUnused = true;
    settings.StrictWarnings = true;
    if (states) settings.Snapshots = Place();
    Reads.clear();
    const auto read = Memory.Layer().Read;
    return Lcc::CheckSource(settings, [this, read](const std::string& path, std::string& bytes) {
      Reads.push_back(path);
      return read(path, bytes);
    });
  }

  std::string StatePath() const {
    for (const auto& [path, text] : Memory.Files) {
      if (path.rfind(StateFolder, 0) == 0) return path;
    }
    return {};
  }
};

// What a check answers: its error-file lines and its object record.
std::vector<std::string> Answer(const Lcc::CheckResult& result) {
  std::vector<std::string> lines;
  for (const Lcc::Diagnostic& d : result.Messages) lines.push_back(Lcc::FormatLine(d));
  lines.push_back("errors " + std::to_string(result.Errors));
  for (const std::string& f : result.Object.Functions) lines.push_back("function " + f);
  for (const std::string& d : result.Object.Data) lines.push_back("data " + d);
  for (const std::string& u : result.Object.Uses) lines.push_back("uses " + u);
  return lines;
}

struct Step {
  const char* what;
  std::function<void(Tree&)> change;
  bool fromState;  // the check after the change starts from the saved state
};

struct Story {
  const char* name;
  std::map<std::string, std::string> files;
  bool saved;  // the first check saves its state
  std::vector<Step> steps;
  uint64_t worthBytes = 0;
};

// Runs a story: after each change, the check with saved states must answer
// as a check from the start does.
void Tell(const Story& story) {
  Tree tree;
  tree.WorthBytes = story.worthBytes;
  for (const auto& [path, text] : story.files) tree.Set(path, text);
  const Lcc::CheckResult first = tree.Check(true);
  EXPECT_FALSE(first.FromSnapshot) << story.name;
  EXPECT_EQ(first.SnapshotSaved, story.saved) << story.name;
  EXPECT_EQ(Answer(first), Answer(tree.Check(false))) << story.name;
  for (const Step& step : story.steps) {
    step.change(tree);
    const Lcc::CheckResult again = tree.Check(true);
    EXPECT_EQ(again.FromSnapshot, step.fromState) << story.name << ": " << step.what;
    EXPECT_EQ(Answer(again), Answer(tree.Check(false))) << story.name << ": " << step.what;
  }
}

const char* const Library =
    "#ifndef LIB_H\n#define LIB_H\n"
    "#include <stdio.h>\n"
    "#define TWICE(x) ((x) * 2)\n"
    "int used_by_header(void);\n"
    "static inline int helper(void) { return used_by_header(); }\n"
    "#ifdef SECOND\n#warning body read again\n#endif\n"
    "#endif\n"
    "int after_guard;\n";

const char* const Source =
    "#include \"lib.h\"\n"
    "#include <maybe.h>\n"
    "static int unused_static;\n"
    "int f(void) {\n  int unused;\n  return TWICE(helper()) + missing;\n}\n"
    "int data_item = 1;\n";

void Nothing(Tree&) {}

TEST(LccSnapshot, AnswersAsACheckFromTheStartWhateverChanged) {
  const std::map<std::string, std::string> files = {{"Frag.c", Source}, {"lib.h", Library}};
  const std::vector<Story> stories = {
      {"nothing changed", files, true, {{"the same files", Nothing, true}, {"and again", Nothing, true}}},
      {"a header changed",
       files,
       true,
       {{"lib.h declares the missing name",
         [](Tree& t) { t.Set("lib.h", std::string(Library) + "extern int missing;\n"); }, false},
        {"the new state is used next", Nothing, true}}},
      {"a header rewritten with the same size",
       files,
       true,
       {{"lib.h rewritten", [](Tree& t) { t.Set("lib.h", t.Memory.Files["lib.h"]); }, false}}},
      {"a header that was missing appears",
       files,
       true,
       {{"inc/maybe.h written", [](Tree& t) { t.Set("inc/maybe.h", "extern int missing;\n"); }, false}}},
      {"the source changed after its first line of code",
       files,
       true,
       {{"an error added at the end", [](Tree& t) { t.Set("Frag.c", std::string(Source) + "int broken(\n"); }, true}}},
      {"the source changed before its first line of code",
       files,
       true,
       {{"a definition added", [](Tree& t) { t.Set("Frag.c", "#define missing 3\n" + std::string(Source)); }, false}}},
      {"the first token of code changed",
       files,
       true,
       {{"static becomes extern",
         [](Tree& t) {
           std::string text = Source;
           text.replace(text.find("static int unused_static"), 6, "extern");
           t.Set("Frag.c", text);
         },
         false}}},
      {"another option", files, true, {{"-D given", [](Tree& t) { t.Defines = {"missing=2"}; }, false}}},
      {"a guarded header read again after its guard is undefined",
       {{"Frag.c", "#include \"lib.h\"\nint a;\n#undef LIB_H\n#define SECOND\n#include \"lib.h\"\nint b = TWICE(1);\n"},
        {"lib.h", Library}},
       true,
       {{"the same files", Nothing, true}}},
      {"a header without a guard read again",
       {{"Frag.c", "#include \"twice.h\"\nint a;\n#define SECOND\n#include \"twice.h\"\n"},
        {"twice.h",
         "#ifdef SECOND\nint second;\n#else\nint first;\n#endif\nint x(void);\nint x(void) { return 1; }\n"}},
       true,
       {{"the same files", Nothing, true}}},
      {"a conditional open at the first line of code",
       {{"Frag.c", "#include \"lib.h\"\n#ifdef LIB_H\nint x;\n#else\n#else\n#endif\n#if 1\nint y;\n"},
        {"lib.h", Library}},
       true,
       {{"the same files", Nothing, true}}},
      {"pushed macros and the counter",
       {{"Frag.c",
         "#define M 1\n#pragma push_macro(\"M\")\n#undef M\n#define M 2\n#if __COUNTER__ != 0\n#error first\n#endif\n"
         "#include \"lib.h\"\n"
         "int a[M == 2 ? 1 : -1];\n#pragma pop_macro(\"M\")\n#if M != 1\n#error popped\n#endif\n"
         "#if __COUNTER__ != 1\n#error counted\n#endif\n#if __COUNTER__ != 1\n#error counted twice\n#endif\n"},
        {"lib.h", Library}},
       true,
       {{"the same files", Nothing, true}}},
      {"a header warned before the first line of code",
       {{"Frag.c", "#include \"lib.h\"\n#warning here\nint a;\n"}, {"lib.h", Library}},
       false,
       {{"the same files", Nothing, false}}},
      // The parser reads the first three tokens of a declaration ahead: after
      // lib.h's last one ("int after_guard;") it has read the macro's name
      // and begun its expansion, so the state is saved at the next
      // declaration.
      {"the first line of code begins with a macro the parser read ahead",
       {{"Frag.c", "#include \"lib.h\"\n#define DECLARE int\nDECLARE a;\nstatic int b = 2;\nint c = TWICE(b);\n"},
        {"lib.h", Library}},
       true,
       {{"the same files", Nothing, true},
        {"the declaration before the saved place changed",
         [](Tree& t) { t.Set("Frag.c", "#include \"lib.h\"\n#define DECLARE int\nDECLARE a, z;\nstatic int b = 2;\n"); },
         false}}},
      {"the first line of code begins with a macro the parser waits for",
       {{"Frag.c", "#include \"long.h\"\n#define DECLARE int\nDECLARE a = DECLARED;\n"},
        {"long.h", "#define DECLARED 2\nextern int long_enough(int first, int second);\n"}},
       true,
       {{"the same files", Nothing, true}}},
      // Saved where the headers read reach the bytes worth it: after the
      // code before lib.h, whose declarations, uses and definitions the
      // state holds.
      {"the large header included after some code",
       {{"Frag.c",
         "#include \"small.h\"\nstatic int helper2(void) { return small; }\nint unused_data;\nint early = 1;\n"
         "#include \"lib.h\"\nint late(void) { return TWICE(helper2()) + early; }\n"
         "int after = UNDECLARED;\n"},
        {"small.h", "extern int small;\n"},
        {"lib.h", Library}},
       true,
       {{"the same files", Nothing, true},
        {"the code before lib.h changed",
         [](Tree& t) {
           std::string text = t.Memory.Files["Frag.c"];
           text.replace(text.find("int early = 1"), 13, "int early = 2");
           t.Set("Frag.c", text);
         },
         false},
        {"the header before that code changed", [](Tree& t) { t.Set("small.h", "extern long small;\n"); }, false}},
       1000},
  };
  for (const Story& story : stories) Tell(story);
}

// A source that includes more headers below some code saves its state again
// there once the headers read have doubled: the next check reads none.
TEST(LccSnapshot, ASourceThatIncludesMoreBelowItsCodeIsSavedAgainThere) {
  auto declarations = [](const char* prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "extern int " + std::string(prefix) + std::to_string(i) + ";\n";
    return text;
  };
  Tree tree;
  tree.WorthBytes = 1000;
  tree.Set("small.h", "#define TWICE(x) ((x) * 2)\n" + declarations("small_", 60));
  tree.Set("big.h", declarations("big_", 400));
  tree.Set("Frag.c", "#include \"small.h\"\nint early = TWICE(small_1);\n#include \"big.h\"\n"
                     "int late = big_399 + TWICE(early) + missing;\n");
  ASSERT_TRUE(tree.Check(true).SnapshotSaved);
  const Lcc::CheckResult again = tree.Check(true);
  EXPECT_TRUE(again.FromSnapshot);
  EXPECT_EQ(std::count(tree.Reads.begin(), tree.Reads.end(), "big.h"), 0);
  EXPECT_EQ(Answer(again), Answer(tree.Check(false)));
}

TEST(LccSnapshot, SourcesOfAFolderThatBeginAlikeShareAState) {
  Tree tree;
  tree.Set("lib.h", Library);
  tree.Set("Frag.c", Source);
  tree.Set("Other.c", "#include \"lib.h\"\n#include <maybe.h>\nstatic int other(void) { return helper(); }\n");
  tree.Set("sub/lib.h", "#define LIB_H\nint missing;\n");
  tree.Set("sub/Frag.c", Source);
  tree.Set("Includer.c", "#include \"lib.h\"\n#include \"Frag.c\"\nstatic int x;\n");
  ASSERT_TRUE(tree.Check(true).SnapshotSaved);
  const struct {
    const char* source;
    bool fromState;
  } checks[] = {
      {"Other.c", true},       // the same lines before its first line of code
      {"Frag.c", true},        // and the first source again, after another used its state
      {"sub/Frag.c", false},   // the same text, but "lib.h" is another file there
      {"Includer.c", false},   // begins otherwise
  };
  for (const auto& c : checks) {
    const Lcc::CheckResult result = tree.Check(true, c.source);
    EXPECT_EQ(result.FromSnapshot, c.fromState) << c.source;
    EXPECT_EQ(Answer(result), Answer(tree.Check(false, c.source))) << c.source;
  }
}

TEST(LccSnapshot, ADamagedOrForeignStateIsNotUsed) {
  Tree tree;
  tree.Set("Frag.c", Source);
  tree.Set("lib.h", Library);
  ASSERT_TRUE(tree.Check(true).SnapshotSaved);
  const std::string path = tree.StatePath();
  const std::string state = tree.Memory.Files[path];
  const std::vector<std::string> truth = Answer(tree.Check(false));
  std::vector<std::string> damaged = {"", state.substr(0, 8), state.substr(0, state.size() / 2),
                                      state.substr(0, state.size() - 1), state + "x"};
  for (const size_t at : {size_t{0}, size_t{12}, state.size() / 3, state.size() - 1}) {
    std::string flipped = state;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x20);
    damaged.push_back(flipped);
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    tree.Set(path, damaged[i]);
    const Lcc::CheckResult result = tree.Check(true);
    EXPECT_FALSE(result.FromSnapshot) << "damage " << i;
    EXPECT_EQ(Answer(result), truth) << "damage " << i;
  }

  // Another source's state under this source's name.
  Tree other;
  other.Set("Frag.c", Source);
  other.Set("lib.h", Library);
  other.Defines = {"OTHER"};
  ASSERT_TRUE(other.Check(true).SnapshotSaved);
  tree.Set(path, other.Memory.Files[other.StatePath()]);
  EXPECT_FALSE(tree.Check(true).FromSnapshot);
}

// States written one after the other, lcc-100 first, each of 10 bytes but
// lcc-108 (50); a temporary file an interrupted save left, older than all.
TEST(LccSnapshot, KeepsTheNewestStatesOfAFolderWithinItsBounds) {
  struct Case {
    const char* name;
    size_t keptStates;
    uint64_t keptBytes;
    std::vector<int> left;
  };
  const std::vector<Case> cases = {
      {"at most four states", 4, 1000, {106, 107, 108, 109}},
      {"at most 75 bytes", 100, 75, {107, 108, 109}},
      {"the newest stays even beyond the bytes", 100, 5, {109}},
  };
  for (const Case& c : cases) {
    Tree tree;
    const std::string leftover = std::string(StateFolder) + "~lcc-099.state.tmp.77";
    tree.Set(leftover, "x");
    for (int i = 100; i < 110; ++i) {
      tree.Set(std::string(StateFolder) + "lcc-" + std::to_string(i) + ".state", std::string(i == 108 ? 50 : 10, 'x'));
    }
    tree.Set(std::string(StateFolder) + "other.txt", "kept");
    Lcc::SnapshotPlace place = tree.Place();
    place.KeptStates = c.keptStates;
    place.KeptBytes = c.keptBytes;
    // Each written later than the one before (the stamps' times count writes of that path).
    auto stamp = place.Stamp;
    place.Stamp = [stamp](const std::string& path) {
      Lcc::FileStamp s = stamp(path);
      const size_t dash = path.find("lcc-");
      s.Time = dash == std::string::npos ? 0 : std::stoul(path.substr(dash + 4, 3));
      return s;
    };
    Lcc::PruneSnapshots(place);
    std::vector<std::string> expected = {std::string(StateFolder) + "other.txt"};
    for (const int i : c.left) expected.push_back(std::string(StateFolder) + "lcc-" + std::to_string(i) + ".state");
    std::vector<std::string> left;
    for (const auto& [path, text] : tree.Memory.Files) left.push_back(path);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << c.name;
  }
}

}  // namespace
