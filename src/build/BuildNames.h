// BuildNames: the file names a build derives from the document's path, its
// build options and the tool folders. Paths use backslashes; folder settings
// end with one and are joined to names by plain concatenation.
#pragma once

#include <string>
#include <string_view>

namespace BuildNames {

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
