// Every header of Lcc's include folder that a C program may include by
// itself checks without an error, each in a small source of its own.
//
// Checking a thousand headers one after the other from nothing would read
// <windows.h> hundreds of times: far too slow under AddressSanitizer. So a
// header that may reach <windows.h> (one of its includes, followed through
// every branch, leads there) is checked right after it: the check of a source
// that includes <windows.h> stops when it asks for the next file, and a child
// process forked there goes on with "#include <H>" for one header H and sends
// its messages back. Every child starts from the same state, and <windows.h>
// is read once. A header that cannot reach <windows.h> is checked alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lcc/Checker.h"
#include "lcc/Diagnostics.h"
#include "lcc/Parser.h"
#include "lcc/Preprocessor.h"
#include "lcc_test_support.h"

namespace {

namespace fs = std::filesystem;

// ---- the headers ----

// The headers no C program may include alone or right after <windows.h>:
// i686-w64-mingw32-gcc -fsyntax-only rejects both sources (Debian's
// mingw-w64-common 10.0.0). By reason, from gcc's first error.
struct LeftOutHeaders {
  const char* Reason;
  std::vector<const char*> Headers;
};
const LeftOutHeaders LeftOut[] = {
    {"C++ only: an #error for C, or C++ in the text (class, namespace, templates, references, default arguments)",
     {"_dbdao.h", "comdef.h", "d2d1_1helper.h", "d2d1effecthelpers.h", "d2d1helper.h", "directxmath.h", "dvec.h",
      "eh.h", "fvec.h", "gdiplus/gdiplusbase.h", "gdiplus/gdiplusbrush.h", "gdiplus/gdiplusgraphics.h",
      "gdiplus/gdiplusheaders.h", "gdiplus/gdiplusimageattributes.h", "gdiplus/gdiplusimpl.h",
      "gdiplus/gdipluslinecaps.h", "gdiplus/gdiplusmatrix.h", "gdiplus/gdiplusmetafile.h", "gdiplus/gdipluspath.h",
      "gdiplus/gdipluspen.h", "gdiplus/gdiplusstringformat.h", "icrsint.h", "invkprxy.h", "ivec.h", "msdaora.h",
      "mspcall.h", "mspcoll.h", "mspstrm.h", "mspterm.h", "msptrmar.h", "msptrmvc.h", "parser.h", "rtworkq.h",
      "sphelper.h", "textserv.h", "typeinfo.h", "wmiatlprov.h", "wrl.h", "wrl/client.h", "wrl/internal.h",
      "wrl/wrappers/corewrappers.h"}},
    {"an #error unless the program first defines a macro or includes another header that it names",
     {"_cygwin.h", "adogpool.h", "adogpool_backcompat.h", "msacm.h", "routprot.h", "sapi51.h", "sapi53.h",
      "sapi54.h", "secext.h", "security.h", "sspi.h", "varargs.h", "wiadef.h", "winineti.h", "wsdattachment.h",
      "wsdutil.h", "wsman.h"}},
    {"includes a header the package does not hold (ATL, GCC's own intrinsics, some DDK headers, names spelt in another case)",
     {"ddk/mountdev.h", "ddk/ndis.h", "ddk/ndistapi.h", "ddk/ntddk.h", "ddk/ntifs.h", "ddk/oprghdlr.h",
      "ddk/portcls.h", "ddk/punknown.h", "ddk/stdunk.h", "ddk/strmini.h", "ddk/tdikrnl.h", "ddk/wdm.h", "intrin.h",
      "mspbase.h", "tdi.h", "termmgr.h", "unknown.h", "winddi.h", "wrl/module.h"}},
    {"uses names that neither it nor <windows.h> declares: they come from a header a program includes first (DirectX, DirectShow, the DDK, networking, MAPI, ...)",
     {"GL/glext.h", "GL/glxext.h", "GL/wgl.h", "GL/wglext.h", "_mingw_stat64.h", "adoctint.h", "adoint.h",
      "adoint_backcompat.h", "adojet.h", "adomd.h", "adshlp.h", "afunix.h", "alink.h", "amvideo.h",
      "bdaiface_enums.h", "commoncontrols.h", "d3d10_1shader.h", "d3d10shader.h", "d3d8caps.h", "d3d9caps.h",
      "d3dcaps.h", "d3dhal.h", "d3dx9anim.h", "d3dx9xof.h", "dcomp.h", "ddk/afilter.h", "ddk/bdasup.h",
      "ddk/csq.h", "ddk/d4drvif.h", "ddk/dmusicks.h", "ddk/drmk.h", "ddk/fltsafe.h", "ddk/hidclass.h",
      "ddk/hubbusif.h", "ddk/ide.h", "ddk/kbdmou.h", "ddk/mcd.h", "ddk/minitape.h", "ddk/ndiswan.h", "ddk/ntagp.h",
      "ddk/ntddpcm.h", "ddk/ntintsafe.h", "ddk/parallel.h", "ddk/scsi.h", "ddk/scsiwmi.h", "ddk/smbus.h",
      "ddk/srb.h", "ddk/storport.h", "ddk/usbbusif.h", "ddk/usbdlib.h", "ddk/usbdrivr.h", "ddk/video.h",
      "ddk/videoagp.h", "ddk/wdmsec.h", "ddk/wmilib.h", "ddk/ws2san.h", "ddrawgdi.h", "dhtmled.h", "dinputd.h",
      "dispatcherqueue.h", "dmemmgr.h", "dmort.h", "dmplugin.h", "dmusicf.h", "dpaddr.h", "dplobby8.h",
      "dsadmin.h", "dsdriver.h", "dvdif.h", "dvdmedia.h", "dxva2api.h", "dxvahd.h", "emostore.h", "evr9.h",
      "filehc.h", "gdiplus/gdipluscolor.h", "gdiplus/gdipluscolormatrix.h", "gdiplus/gdipluseffects.h",
      "gdiplus/gdiplusflat.h", "gdiplus/gdiplusgpstubs.h", "gdiplus/gdiplusimagecodec.h", "gdiplus/gdiplusinit.h",
      "gdiplus/gdiplusmetaheader.h", "gdiplus/gdiplustypes.h", "hidpi.h", "hvsocket.h", "icmpapi.h",
      "identitystore.h", "iiisext.h", "iscsidsc.h", "kcom.h", "ksuuids.h", "mailmsgprops.h", "mapihook.h",
      "mfreadwrite.h", "mgm.h", "msado15.h", "mschapp.h", "msoav.h", "mspaddr.h", "mspthrd.h", "msputils.h",
      "mstcpip.h", "mxdc.h", "netioapi.h", "ntdd8042.h", "ntddser.h", "ntgdi.h", "ntsecpkg.h", "odbcss.h",
      "opmapi.h", "pnrpns.h", "prntfont.h", "qosname.h", "qossp.h", "sporder.h", "sql_1.h", "tnef.h", "traffic.h",
      "uiautomationcoreapi.h", "usbcamdi.h", "usbrpmif.h", "usbuser.h", "vmr9.h", "wabmem.h", "winber.h",
      "ws2atm.h", "ws2ipdef.h", "wsdbase.h", "wsdclient.h", "wsddisco.h", "wsdhost.h", "wsdtypes.h"}},
    {"declares again what <windows.h> or one of its own includes declares, differently",
     {"audioengineendpoint.h", "cluadmex.h", "clusapi.h", "ddk/classpnp.h", "ddk/miniport.h", "ddk/ntimage.h",
      "ddk/ntpoapi.h", "ddk/poclass.h", "ddk/usbprotocoldefs.h", "ddstream.h", "dhcpsapi.h", "ntddchgr.h",
      "ntddtape.h", "ntddvol.h", "ole.h", "ratings.h", "resapi.h", "sdoias.h", "vds.h", "wab.h"}},
    {"uses a macro that another header defines (NET_API_FUNCTION of <lmcons.h>, ...), or is broken in this package",
     {"cryptxml.h", "gdiplus/gdiplusmem.h", "ksproxy.h", "lmalert.h", "lmapibuf.h", "lmat.h", "lmconfig.h",
      "lmdfs.h", "lmerrlog.h", "lmjoin.h", "lmmsg.h", "lmremutl.h", "lmrepl.h", "lmsvc.h", "nmsupp.h",
      "psdk_inc/_dbg_common.h", "syslimits.h", "wabapi.h", "wabiab.h"}},
};


// The headers of the folder, as a source names them ("sys/stat.h").
std::vector<std::string> AllHeaders() {
  std::vector<std::string> names;
  const fs::path root = LccTest::IncludeFolder;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".h") {
      names.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The headers each header includes (<...> and "...", in every branch), as
// names in the folder.
std::map<std::string, std::vector<std::string>> IncludeGraph(const std::vector<std::string>& headers) {
  std::map<std::string, std::vector<std::string>> graph;
  const std::set<std::string> known(headers.begin(), headers.end());
  for (const std::string& header : headers) {
    std::istringstream lines(ReadText(LccTest::IncludeFolder + header));
    const std::string folder = header.find('/') == std::string::npos ? "" : header.substr(0, header.rfind('/') + 1);
    std::string line;
    while (std::getline(lines, line)) {
      size_t at = line.find_first_not_of(" \t");
      if (at == std::string::npos || line[at] != '#') continue;
      at = line.find_first_not_of(" \t", at + 1);
      if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
      const size_t open = line.find_first_of("<\"", at);
      if (open == std::string::npos) continue;
      const size_t close = line.find(line[open] == '<' ? '>' : '"', open + 1);
      if (close == std::string::npos) continue;
      const std::string name = line.substr(open + 1, close - open - 1);
      if (line[open] == '"' && known.count(folder + name)) {
        graph[header].push_back(folder + name);
      } else if (known.count(name)) {
        graph[header].push_back(name);
      }
    }
  }
  return graph;
}

// The headers a header may bring in (itself included), following every
// include in every branch.
std::set<std::string> Closure(const std::map<std::string, std::vector<std::string>>& graph, const std::string& header) {
  std::set<std::string> seen;
  std::vector<std::string> open = {header};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    if (!seen.insert(next).second) continue;
    if (const auto found = graph.find(next); found != graph.end()) open.insert(open.end(), found->second.begin(), found->second.end());
  }
  return seen;
}

// ---- the checks ----

// The error lines of a check, one a line.
std::string Errors(const Lcc::CheckResult& result) {
  std::string errors;
  for (const Lcc::Diagnostic& d : result.Messages) {
    if (d.Kind == Lcc::Severity::Error) errors += Lcc::FormatLine(d) + "\n";
  }
  return errors;
}

// Reads from the disk, keeping what it read: every check reads the same headers.
struct HeaderReader {
  std::map<std::string, std::string> Read;
  Lcc::ReadStatus operator()(const std::string& path, std::string& bytes) {
    if (const auto found = Read.find(path); found != Read.end()) {
      bytes = found->second;
      return Lcc::ReadStatus::Ok;
    }
    const Lcc::ReadStatus status = Lcc::DiskFiles().Read(path, bytes);
    if (status == Lcc::ReadStatus::Ok) Read[path] = bytes;
    return status;
  }
};

Lcc::CheckSettings Settings(const std::string& source) {
  Lcc::CheckSettings settings;
  settings.SourcePath = source;
  settings.SystemFolders = {LccTest::IncludeFolder};
  return settings;
}

void WriteAll(int to, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(to, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

// Error lines by header, one header a line: its name, a tab, its error
// lines with "\v" for their line ends.
std::string EncodeLine(const std::string& header, std::string errors) {
  std::replace(errors.begin(), errors.end(), '\n', '\v');
  return header + "\t" + errors + "\n";
}

void Decode(const std::string& text, std::map<std::string, std::string>& errors) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string lineErrors = line.substr(tab + 1);
    std::replace(lineErrors.begin(), lineErrors.end(), '\v', '\n');
    errors[line.substr(0, tab)] = lineErrors;
  }
}

// Reads what a child sends until it ends; false when it did not end well.
bool ReadChild(pid_t pid, int from, std::string& text) {
  char buffer[4096];
  for (ssize_t got; (got = ::read(from, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(from);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A child process at work on some headers, sending their error lines.
struct Child {
  pid_t Pid = -1;
  int From = -1;  // the read end of its pipe
  std::string Text;
  std::vector<std::string> Headers;
};

// Forks a child; in the child `work` runs, its result goes to the parent and
// the child ends without releasing anything (no test machinery, no leak
// check: the parent reports). `work` may also return normally into the
// caller when `inChild` is set and the caller carries on: then the child
// must end through EndChild.
Child StartChild(const std::vector<std::string>& headers, const std::function<std::string()>& work) {
  Child child;
  child.Headers = headers;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return child;
  std::fflush(nullptr);
  child.Pid = fork();
  if (child.Pid == 0) {
    close(pipeEnds[0]);
    WriteAll(pipeEnds[1], work());
    _exit(0);
  }
  close(pipeEnds[1]);
  child.From = pipeEnds[0];
  return child;
}

// Reads a child's answer to its end: the error lines of its headers.
std::map<std::string, std::string> Collect(Child& child) {
  std::map<std::string, std::string> errors;
  const bool ended = child.Pid > 0 && ReadChild(child.Pid, child.From, child.Text);
  Decode(child.Text, errors);
  for (const std::string& header : child.Headers) {
    if (!errors.count(header) || !ended) errors[header] += "crashed or gave no answer\n";
  }
  return errors;
}

// Starts the checks of `#include <H>` alone for each header, in a child
// process: CheckAfter's children go on from this process, and would copy
// whatever the checks left in its memory (freed blocks that
// AddressSanitizer holds back) page by page.
Child StartAlone(const std::vector<std::string>& headers) {
  return StartChild(headers, [&] {
    HeaderReader reader;
    std::string text;
    for (const std::string& header : headers) {
      const std::string source = "#include <" + header + ">\n";
      auto read = [&](const std::string& path, std::string& bytes) {
        if (path == "Alone.c") {
          bytes = source;
          return Lcc::ReadStatus::Ok;
        }
        return reader(path, bytes);
      };
      text += EncodeLine(header, Errors(Lcc::CheckSource(Settings("Alone.c"), read)));
    }
    return text;
  });
}

// The error lines among messages, from the `from`th on.
std::string Errors(const std::vector<Lcc::Diagnostic>& messages, size_t from) {
  std::string errors;
  for (size_t i = from; i < messages.size(); ++i) {
    if (messages[i].Kind == Lcc::Severity::Error) errors += Lcc::FormatLine(messages[i]) + "\n";
  }
  return errors;
}

// Checks headers after `#include <first>`, reading and parsing <first> once:
// the check of a source that includes it stops when it asks for the next
// file, and child processes forked there go on, each with one group of
// headers from `nextGroup`, two at a time (the machine's cores), sending back
// the error lines of each header. `groupDone` gets them as each child ends
// ("crashed or gave no answer" when it died); an empty group from
// `nextGroup` means none is waiting now. Returns the error lines of <first>.
//
// Within a group every header is followed by a declaration, which shows a
// construct the header left open, and by the include of a marker file: when
// the checker asks for the marker, the header's messages are all given. The
// check runs the preprocessor and the parser itself (as CheckSource does) so
// that a child ends the moment its group is done: one that went on to release
// the whole state would copy most of the parent's memory page by page.
using NextGroup = std::function<std::vector<std::string>()>;
using GroupDone = std::function<void(const std::vector<std::string>& group, const std::map<std::string, std::string>& errors)>;
constexpr size_t ChildrenAtOnce = 2;

std::string CheckAfter(const std::string& first, const NextGroup& nextGroup, const GroupDone& groupDone,
                       HeaderReader& reader) {
  Lcc::Context context;
  bool inChild = false;
  int toParent = -1;
  std::vector<std::string> group;  // a child's headers
  size_t done = 0;                 // how many of them are done
  size_t before = 0;               // the messages there were when the current header began
  std::string reply;
  auto headerDone = [&] {
    reply += EncodeLine(group[done++], Errors(context.Messages.Messages, before));
    before = context.Messages.Messages.size();
  };
  auto endChild = [&] {
    // The check ended before the group did (a limit): the header it stopped
    // in gets its messages, and the rest were never checked.
    if (done < group.size()) headerDone();
    while (done < group.size()) reply += EncodeLine(group[done++], "not reached: the check of its group ended early\n");
    WriteAll(toParent, reply);
    close(toParent);
    _exit(0);  // no test machinery, no leak check, no release of the state: the parent reports
  };
  const std::string source = "#include <" + first + ">\n#include \"Next.h\"\n";
  auto read = [&](const std::string& path, std::string& bytes) {
    if (path == "After.c") {
      bytes = source;
      return Lcc::ReadStatus::Ok;
    }
    if (inChild && path.rfind("Mark", 0) == 0) {
      headerDone();
      if (done == group.size()) endChild();
      bytes.clear();
      return Lcc::ReadStatus::Ok;
    }
    if (path != "Next.h") return reader(path, bytes);
    // Here <first> has been read and parsed: the groups go on in children.
    std::vector<Child> running;
    for (;;) {
      while (running.size() < ChildrenAtOnce) {
        std::vector<std::string> headers = nextGroup();
        if (headers.empty()) break;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
          groupDone(headers, {});
          continue;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
          close(pipeEnds[0]);
          for (const Child& other : running) close(other.From);
          inChild = true;
          toParent = pipeEnds[1];
          group = headers;
          before = context.Messages.Messages.size();
          bytes.clear();
          for (size_t i = 0; i < headers.size(); ++i) {
            bytes += "#include <" + headers[i] + ">\nint header_test_end_" + std::to_string(i) + ";\n#include \"Mark" +
                     std::to_string(i) + ".h\"\n";
          }
          return Lcc::ReadStatus::Ok;
        }
        close(pipeEnds[1]);
        Child child;
        child.Pid = pid;
        child.From = pipeEnds[0];
        child.Headers = std::move(headers);
        running.push_back(std::move(child));
      }
      if (running.empty()) break;
      // Reads from every child as it writes, so that none waits on a full pipe.
      std::vector<pollfd> waiting;
      for (const Child& child : running) waiting.push_back({child.From, POLLIN, 0});
      if (poll(waiting.data(), waiting.size(), -1) < 0) continue;
      for (size_t i = running.size(); i-- > 0;) {
        if (!waiting[i].revents) continue;
        char buffer[65536];
        const ssize_t got = ::read(running[i].From, buffer, sizeof buffer);
        if (got > 0) {
          running[i].Text.append(buffer, static_cast<size_t>(got));
          continue;
        }
        Child ended = std::move(running[i]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        close(ended.From);
        int status = 0;
        waitpid(ended.Pid, &status, 0);
        std::map<std::string, std::string> errors;
        Decode(ended.Text, errors);
        for (const std::string& header : ended.Headers) {
          if (!errors.count(header) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            errors[header] += "crashed or gave no answer\n";
          }
        }
        groupDone(ended.Headers, errors);
      }
    }
    bytes.clear();
    return Lcc::ReadStatus::Ok;
  };
  Lcc::Preprocessor pp;
  Lcc::PreprocessorSetup setup;
  setup.SourcePath = "After.c";
  setup.SearchFolders = {LccTest::IncludeFolder};
  setup.SystemFolders = {LccTest::IncludeFolder};
  setup.Read = read;
  Lcc::StartPreprocessor(pp, context, std::move(setup));
  ObjectFile::Record object;
  Lcc::ParseTranslationUnit(pp, context, object);
  if (inChild) endChild();  // the check ended before the last marker (a limit, a fatal error)
  return Errors(context.Messages.Messages, 0);
}

// A header whose includes may bring in more than this (or <windows.h>) is
// checked after <windows.h>, whose includes it mostly shares; so is a header
// that gives errors alone, which may need what <windows.h> declares.
constexpr uintmax_t AloneBytes = 200000;
// Headers checked after <windows.h> go in groups of this many to a child.
constexpr size_t GroupSize = 500;

TEST(LccHeaders, EveryHeaderChecksWithoutAnErrorAloneOrAfterWindowsH) {
  const std::vector<std::string> headers = AllHeaders();
  ASSERT_GT(headers.size(), 1000u) << "the include folder " << LccTest::IncludeFolder << " is not assembled";
  std::set<std::string> leftOut;
  for (const LeftOutHeaders& group : LeftOut) {
    for (const char* header : group.Headers) {
      EXPECT_TRUE(std::binary_search(headers.begin(), headers.end(), header))
          << header << " is left out (" << group.Reason << ") but is not in the include folder";
      EXPECT_TRUE(leftOut.insert(header).second) << header << " is left out twice";
    }
  }
  std::map<std::string, uintmax_t> sizes;
  for (const std::string& header : headers) sizes[header] = fs::file_size(LccTest::IncludeFolder + header);
  const auto graph = IncludeGraph(headers);
  std::vector<std::string> alone, after;
  for (const std::string& header : headers) {
    if (leftOut.count(header) || header == "windows.h") continue;
    const std::set<std::string> reached = Closure(graph, header);
    uintmax_t bytes = 0;
    for (const std::string& name : reached) bytes += sizes[name];
    (reached.count("windows.h") || bytes > AloneBytes ? after : alone).push_back(header);
  }
  // The checks alone run beside those after <windows.h>; a header with
  // errors alone joins those after <windows.h> when they come.
  Child aloneChild = StartAlone(alone);
  std::map<std::string, std::string> aloneErrors;
  bool aloneCollected = false;
  // The headers go to the children in groups. A header that its group's
  // check never reached (it stopped at the error limit) goes to a later
  // group. A header with errors in its group may have stumbled over what an
  // earlier one left (a macro, a name declared differently): it is checked
  // again in a group of its own, and what it gives then stands.
  std::deque<std::string> pending(after.begin(), after.end());
  std::vector<std::string> again;
  std::set<std::string> checkedAgain;
  std::map<std::string, std::string> errors;
  size_t groups = 0;
  const NextGroup next = [&]() -> std::vector<std::string> {
    if (pending.empty() && again.empty() && !aloneCollected) {
      aloneErrors = Collect(aloneChild);
      aloneCollected = true;
      for (const auto& [header, text] : aloneErrors) {
        if (!text.empty()) pending.push_back(header);
      }
    }
    std::vector<std::string> group;
    if (!pending.empty()) {
      while (!pending.empty() && group.size() < GroupSize) {
        group.push_back(pending.front());
        pending.pop_front();
      }
    } else if (!again.empty()) {
      group = {again.back()};
      again.pop_back();
    }
    groups += !group.empty();
    return group;
  };
  const GroupDone groupDone = [&](const std::vector<std::string>& group, const std::map<std::string, std::string>& results) {
    for (const std::string& header : group) {
      const auto found = results.find(header);
      const std::string text = found == results.end() ? "no answer\n" : found->second;
      if (text.rfind("not reached", 0) == 0) {
        pending.push_back(header);
      } else if (!text.empty() && group.size() > 1 && checkedAgain.insert(header).second) {
        again.push_back(header);
      } else {
        errors[header] = text;
      }
    }
  };
  HeaderReader reader;
  EXPECT_EQ(CheckAfter("windows.h", next, groupDone, reader), "") << "<windows.h> itself";
  if (!aloneCollected) aloneErrors = Collect(aloneChild);
  size_t passedAlone = 0;
  for (const auto& [header, text] : aloneErrors) {
    if (text.empty()) {
      ++passedAlone;
      continue;
    }
    EXPECT_EQ(errors[header], "") << header << " after <windows.h>, and alone:\n" << text;
  }
  for (const std::string& header : after) EXPECT_EQ(errors[header], "") << header << " after <windows.h>";
  std::printf("%zu headers checked alone, %zu after <windows.h> in %zu groups (%zu again in a group of their own), "
              "%zu left out\n", passedAlone, errors.size(), groups, checkedAgain.size(), leftOut.size());
}

}  // namespace
