// The checker over real C sources that nobody on the team wrote and that gcc
// compiles cleanly: example programs installed by Debian's -dev packages
// (scripts/deps.sh installs them), read where they are installed. No error
// may be reported; warnings are fine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lcc/Checker.h"
#include "lcc/Diagnostics.h"
#include "lcc_test_support.h"

namespace {

#if defined(__aarch64__)
const std::string Multiarch = "/usr/include/aarch64-linux-gnu/";
#else
const std::string Multiarch = "/usr/include/x86_64-linux-gnu/";
#endif

struct Source {
  const char* package;
  const char* path;
};

// Checks each source with the given header folders; every source must exist.
void ExpectNoErrors(const std::vector<Source>& sources, const std::vector<std::string>& folders, bool unused) {
  for (const Source& source : sources) {
    SCOPED_TRACE(source.path);
    ASSERT_TRUE(std::filesystem::exists(source.path))
        << source.path << " is missing: install the Debian package " << source.package << " (scripts/deps.sh)";
    Lcc::CheckSettings settings;
    settings.SourcePath = source.path;
    settings.IncludeFolders = folders;
    settings.WarnUnused = unused;
    settings.StrictWarnings = unused;
    const Lcc::CheckResult result = Lcc::CheckSource(settings, Lcc::DiskFiles().Read);
    std::string errors;
    for (const Lcc::Diagnostic& d : result.Messages) {
      if (d.Kind == Lcc::Severity::Error) errors += Lcc::FormatLine(d) + "\n";
    }
    EXPECT_EQ(result.Errors, 0) << errors;
    EXPECT_FALSE(result.Object.Functions.empty()) << "the source defines functions; none were recorded";
  }
}

const char* const Zlib = "zlib1g-dev";
const char* const Png = "libpng-dev";
const char* const Lzma = "liblzma-dev";
const char* const Expat = "libexpat1-dev";

TEST(LccFalseAlarms, RealSourcesWithTheirLibraryAndSystemHeaders) {
  // The tool's own standard headers first, then the libraries' and the C library's.
  const std::vector<std::string> folders = {LccTest::IncludeFolder, "/usr/include/libpng16/", "/usr/include/", Multiarch};
  ExpectNoErrors({{Png, "/usr/share/doc/libpng-dev/examples/pngtest.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/example.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/fitblk.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/gun.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/gzappend.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/gzjoin.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/gzlog.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/gznorm.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/minigzip.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/zpipe.c"},
                  {Zlib, "/usr/share/doc/zlib1g-dev/examples/zran.c"},
                  {Lzma, "/usr/share/doc/liblzma-dev/examples/03_compress_custom.c"},
                  {Expat, "/usr/share/doc/libexpat1-dev/examples/outline.c"}},
                 folders, true);
}

TEST(LccFalseAlarms, RealSourcesWhoseLibraryHeadersAreMissing) {
  // Only the tool's own headers: <lzma.h> and <expat.h> are missing, and the
  // names they declare are accepted unchecked.
  ExpectNoErrors({{Zlib, "/usr/share/doc/zlib1g-dev/examples/enough.c"},
                  {Lzma, "/usr/share/doc/liblzma-dev/examples/01_compress_easy.c"},
                  {Lzma, "/usr/share/doc/liblzma-dev/examples/02_decompress.c"},
                  {Lzma, "/usr/share/doc/liblzma-dev/examples/04_compress_easy_mt.c"},
                  {Expat, "/usr/share/doc/libexpat1-dev/examples/elements.c"}},
                 {LccTest::IncludeFolder}, false);
}

}  // namespace
