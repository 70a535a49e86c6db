// Reading the command line's options.
#include "lcc/CommandLine.h"

namespace Lcc {

// Sorts the arguments into options, problems and names in one pass, then settles which name is the
// source. Neighbouring arguments that are not options form a run, whose words are joined with
// spaces, so an unquoted path with single spaces is put together again. Bad options are collected
// in the result rather than ending the pass.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::vector<std::vector<std::string>> runs;
  bool inRun = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.empty() || a[0] != '-') {
      if (!inRun) runs.emplace_back();
      runs.back().push_back(a);
      inRun = true;
      continue;
    }
    inRun = false;
    if (a == "-c" || a == "-o") continue;
    if (a == "-unused") {
      o.WarnUnused = true;
    } else if (a == "-check") {
      o.StrictWarnings = true;
    } else if (a.rfind("-D", 0) == 0 || a.rfind("-I", 0) == 0) {
      // The value follows directly, or as the next argument.
      const bool define = a[1] == 'D';
      std::vector<std::string>& values = define ? o.Defines : o.IncludeFolders;
      if (a.size() > 2) {
        values.push_back(a.substr(2));
      } else if (i + 1 < args.size()) {
        // Advancing i consumes the value, so it does not start a run of its own.
        values.push_back(args[++i]);
      } else {
        o.Problems.push_back(define ? "option -D needs a macro name" : "option -I needs a folder");
      }
    } else if (a.rfind("-Fo", 0) == 0) {
      o.ObjectPath = a.substr(3);
      if (o.ObjectPath.empty()) o.Problems.push_back("option -Fo needs a file name");
    } else if (a.rfind("-errout=", 0) == 0) {
      o.ErrorPath = a.substr(8);
    } else {
      o.Unknown.push_back(a);
    }
  }
  for (size_t r = 0; r < runs.size(); ++r) {
    std::string joined;
    for (const std::string& word : runs[r]) {
      if (!joined.empty()) joined += ' ';
      joined += word;
    }
    // The last run wins: "a.c -c my file.c" gives the source "my file.c" and puts "a.c" in
    // Ignored.
    if (r + 1 == runs.size()) {
      o.Source = joined;
    } else {
      o.Ignored.push_back(joined);
    }
  }
  return o;
}

}  // namespace Lcc
