// ArArchive: the common System V / GNU "ar" archive, as LccLib.exe writes it
// and LibraryMaker.exe reads it (and as "ar t" lists it on Linux).
//
//   "!<arch>\n"
//   per member: a 60-byte header, then the member's bytes, then one "\n"
//   when their count is odd.
//   header: name (16), date (12), uid (6), gid (6), mode (8), size (10),
//   "`\n"; every field is ASCII, left-aligned and padded with blanks.
//
// A name of up to 15 characters stands in the header as "name/". Longer
// names go into a "//" member placed first, each as "name/\n", and the
// header then holds "/<offset into that member>". Date, uid and gid are 0
// and the mode is 644, so the same objects always give the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ArArchive {

struct Member {
  std::string Name;
  std::string Data;

  bool operator==(const Member&) const = default;
};

inline constexpr std::string_view Magic = "!<arch>\n";
inline constexpr size_t HeaderSize = 60;

// The archive of the members, in their order. Names must be non-empty and
// hold neither "/" nor a control character (every plain file name does).
std::string Write(const std::vector<Member>& members);

// Reads an archive. Symbol tables ("/" and "/SYM64/") are skipped; GNU long
// names are resolved. On malformed input (a header cut short, a size that is
// not a number or runs past the end, a long name outside its table, ...)
// returns false with a one-line reason in `error`.
bool Read(std::string_view bytes, std::vector<Member>& members, std::string& error);

}  // namespace ArArchive
