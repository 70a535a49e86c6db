// A stand-in for the build tools in the Win32 tests. Copied into a test's
// folder under the name of the tool it plays (Lcc.exe, LccLib.exe,
// LibraryMaker.exe), it does what the plan file beside it says: the file with
// its own name and the extension ".plan" (Lcc.plan beside Lcc.exe).
//
// Each plan line is "MATCH ACTION [PATH [TEXT]]". MATCH is "*" or a text that
// must occur in the parameter string for the line to apply; the lines that
// apply are carried out in order. A PATH with blanks is written in double
// quotes. Actions:
//   record PATH      append what the tool was given to PATH: "cwd:" and the
//                    working directory, "raw:" and the parameter string as
//                    it arrived, "arg:" and each argument as the Windows
//                    rules split it, then "end"
//   write PATH TEXT  create PATH holding TEXT
//   append PATH TEXT append TEXT to PATH
//   waitfor PATH     wait (at most a minute) until PATH exists
//   exitunless PATH  end here unless PATH exists
//   stamp PATH       write the performance counter's value to PATH, for
//                    measuring how soon after this the tool's end is seen
//   hang             wait until terminated
//   exit CODE        end here with exit code CODE (a number)
//   crash            end here with an unhandled access violation, as a
//                    tool that crashes does (exit code 0xC0000005)
// In PATH and TEXT, "{arg:PREFIX}" stands for the first argument that begins
// with PREFIX, without that prefix (so "{arg:-Fo}" is the object file Lcc.exe
// was told to write). In TEXT, \n, \r and \t are line feed, carriage return
// and tab, and \\ is one backslash. A relative PATH is taken from the working
// directory. Blank lines and lines starting with "#" are skipped.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(size > 0 ? static_cast<size_t>(size) : 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);
  return narrow;
}

// The parameter string: the command line after the program's own name.
std::string RawParameters() {
  const std::string line = GetCommandLineA();
  size_t i = 0;
  if (!line.empty() && line[0] == '"') {
    i = line.find('"', 1);
    i = i == std::string::npos ? line.size() : i + 1;
  } else {
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

// The arguments after the program name, split by the system's own rules.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; list && i < count; ++i) arguments.push_back(Narrow(list[i]));
  if (list) LocalFree(list);
  return arguments;
}

std::string ReadFileText(const std::string& path) {
  std::string text;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
  CloseHandle(file);
  return text;
}

void WriteFileText(const std::string& path, const std::string& text, bool append) {
  // A test reading the file at the same moment makes the open fail for a
  // while; what it records must not be lost.
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 500 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileA(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION) return;
    if (file == INVALID_HANDLE_VALUE) Sleep(10);
  }
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string Expand(const std::string& text, const std::vector<std::string>& arguments) {
  std::string result;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find("{arg:", i);
    const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
    if (close == std::string::npos) {
      result += text.substr(i);
      break;
    }
    result += text.substr(i, open - i);
    const std::string prefix = text.substr(open + 5, close - open - 5);
    for (const std::string& argument : arguments) {
      if (argument.compare(0, prefix.size(), prefix) == 0) {
        result += argument.substr(prefix.size());
        break;
      }
    }
    i = close + 1;
  }
  return result;
}

std::string Unescape(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      result += text[i];
      continue;
    }
    const char next = text[++i];
    result += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
  }
  return result;
}

// Splits off the next blank-separated word of `rest`; a word in double
// quotes may hold blanks.
std::string NextWord(std::string& rest) {
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string::npos) {
    rest.clear();
    return {};
  }
  const bool quoted = rest[start] == '"';
  if (quoted) ++start;
  const size_t end = rest.find(quoted ? '"' : ' ', start);
  std::string word = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
  rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  return word;
}

std::string PlanPath() {
  char path[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string plan = path;
  const size_t dot = plan.rfind('.');
  if (dot != std::string::npos && plan.find('\\', dot) == std::string::npos) plan.resize(dot);
  return plan + ".plan";
}

std::string CurrentFolder() {
  char folder[MAX_PATH * 4] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  return folder;
}

}  // namespace

int main() {
  const std::string raw = RawParameters();
  const std::vector<std::string> arguments = Arguments();
  const std::string plan = ReadFileText(PlanPath());

  size_t pos = 0;
  while (pos < plan.size()) {
    size_t end = plan.find('\n', pos);
    if (end == std::string::npos) end = plan.size();
    std::string rest = plan.substr(pos, end - pos);
    pos = end + 1;
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    if (rest.empty() || rest[0] == '#') continue;

    const std::string match = NextWord(rest);
    const std::string action = NextWord(rest);
    if (match != "*" && raw.find(match) == std::string::npos) continue;
    const std::string path = Expand(NextWord(rest), arguments);
    const std::string text = Unescape(Expand(rest, arguments));

    if (action == "record") {
      std::string record = "cwd:" + CurrentFolder() + "\r\nraw:" + raw + "\r\n";
      for (const std::string& argument : arguments) record += "arg:" + argument + "\r\n";
      WriteFileText(path, record + "end\r\n", true);
    } else if (action == "write" || action == "append") {
      WriteFileText(path, text, action == "append");
    } else if (action == "waitfor") {
      for (int i = 0; i < 6000 && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(10);
    } else if (action == "exitunless") {
      if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) break;
    } else if (action == "stamp") {
      LARGE_INTEGER now;
      QueryPerformanceCounter(&now);
      WriteFileText(path, std::to_string(now.QuadPart), false);
    } else if (action == "hang") {
      Sleep(INFINITE);
    } else if (action == "exit") {
      return static_cast<int>(std::strtoul(path.c_str(), nullptr, 10));
    } else if (action == "crash") {
      RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    }
  }
  return 0;
}
