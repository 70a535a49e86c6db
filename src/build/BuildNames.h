// BuildNames: the file names a build derives from the document's path, its
// build options and the tool folders. Folder settings end with a backslash
// and are joined to names by plain concatenation.
//
// A build's paths come partly from the OptionBlock of a source file, which
// may have been written by anyone. Every name derived from them is taken
// after the last "\" or "/" (Windows accepts both), so that joined to
// TempPath or UserLibPath it names a file inside that folder.
#pragma once

#include <string>
#include <string_view>

namespace BuildNames {

// The file part of a build path: the text after its last "\" or "/".
std::string FilePart(std::string_view path);
// The folder of a build path, up to and including its last "\" or "/".
std::string FolderPart(std::string_view path);

// A derived name that can stand for a file of its own inside a folder: not
// empty, and neither "." nor "..".
bool NamesAFile(std::string_view name);

// The file part with the text after its last "." replaced by "obj"
// (Util.c gives Util.obj); a name without "." gets "obj" appended.
std::string ObjectName(std::string_view sourcePath);

// The file part of the .desc file without its last four characters, plus
// "lib" (MyLib.desc gives MyLib.lib). A shorter file part loses all it has.
std::string LibraryName(std::string_view descFile);

// The library LibraryMaker.exe leaves behind: userLibPath plus the library
// name without its last four characters (MyLib.lib gives MyLib).
std::string ExpectedLibraryFile(std::string_view userLibPath, std::string_view libraryName);

// A path from the build options is absolute when its second and third
// characters are ":\"; otherwise it is relative to the document's folder.
bool IsAbsoluteOptionPath(std::string_view path);
std::string ResolveOptionPath(std::string_view path, std::string_view documentPath);

}  // namespace BuildNames
