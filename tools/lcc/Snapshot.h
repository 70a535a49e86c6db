// Snapshot: what a check knows between two file-scope declarations of its
// source, most often as it reaches the first line of code (the macros,
// declarations and conditionals its headers left), saved to a file. The
// next check of that source, or of another in the same folder that begins
// with the same lines, with the same options, starts from there instead of
// reading the headers again, as long as the source's text up to and
// including the token the state stands before is the same and every file
// the headers looked for (found or not) has the same stamp. A source that
// includes <windows.h> reads 4.6 MB of headers; the saved state is read in
// a fraction of that time.
//
// A state is saved only when nothing was reported before that line, so a
// check from a saved state gives the messages a check from the start gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lcc/Context.h"
#include "lcc/FileLayer.h"
#include "lcc/Preprocessor.h"

namespace Lcc {

struct Parser;

// Where saved states are kept and what tells one run's from another's.
struct SnapshotPlace {
  std::string Folder;    // ends with a separator; empty: no state is saved or used
  std::string Identity;  // the program's version and the working folder, which relative paths depend on
  std::function<FileStamp(const std::string& path)> Stamp;
  std::function<bool(const std::string& path, std::string_view bytes)> Replace;
  std::function<std::vector<std::string>(const std::string& folder)> List;  // the names of its files
  std::function<void(const std::string& path)> Remove;
  // Below this many bytes of headers, a saved state gains little and takes
  // a place in the folder: nothing is saved. From a state, a check costs
  // about what one without headers costs; a source that reads 17 KB of
  // headers checks in 1.9 ms from the start, 1.1 ms from its state (one of
  // <stdio.h>: 4.6 ms and 1.3 ms).
  uint64_t WorthBytes = 16 * 1024;
  // The most a folder keeps: saving a state removes the oldest beyond
  // either bound (the newest stays). A state of <windows.h> takes about
  // 3 MB, one of the C runtime's headers about 60 KB.
  size_t KeptStates = 256;
  uint64_t KeptBytes = uint64_t{128} << 20;
};

// The names of a restored state, which the name table brings in on first use
// with the macro and the file-scope declaration each stands for; kept as
// long as the check (the state's bytes are kept by the preprocessor).
struct SavedNames {
  std::string_view Bytes;   // the whole state
  uint32_t Count = 0;       // names, with ids 1 to Count
  size_t Index = 0;         // where each name's hash and place are, 8 bytes an id from id 1
  uint32_t SlotCount = 0;   // of the table of ids by hash, a power of two
  size_t Slots = 0;         // where that table is, 4 bytes a slot
  size_t Entries = 0;       // where the names begin; places count from there
  uint32_t Files = 0;       // files the state knows of
  Preprocessor* Pp = nullptr;
  Parser* Parse = nullptr;
};

// The place on disk: the folder `setting` names (LCC_SAVED_STATES's value;
// "off": no place), else `usual` (empty: no place), made when missing. A
// state holds for this program file (`program`, its path, size and time)
// and this working folder only. Implemented with the file operations of
// DiskFiles.
SnapshotPlace DiskSnapshotPlace(const char* setting, const std::string& usual, const std::string& program,
                                const std::string& workingFolder);

// Whether the state of a check whose next token is the source's token
// `index` can be saved: nothing was reported, and the parser and the
// preprocessor are in the middle of nothing (the parser stands between two
// file-scope declarations, before that token unexpanded). A quick test.
bool SnapshotCanBeSaved(const Context& context, const Preprocessor& pp, const Parser& p, size_t index);

// The state of a check whose next token is the source's token `index`, or
// empty when it cannot be saved (SnapshotCanBeSaved, and a name table the
// state cannot hold). `key` names the options.
std::string SaveSnapshot(const std::string& key, const Context& context, const Preprocessor& pp, const Parser& p,
                         size_t index);

// Restores a saved state into a check whose source is open (OpenSource) and
// nothing more: its context holds the source alone (file 0), its parser no
// scope. False when `bytes` are not a state of this key, this
// source's text and these files' stamps; the records may then hold part of
// the state and are to be made afresh. On success the preprocessor stands at
// the source's token the state was saved at, and the context's name table
// brings the state's names in from `saved` as they are met.
bool RestoreSnapshot(std::string bytes, const std::string& key,
                     const std::function<FileStamp(const std::string& path)>& stamp, Context& context, Preprocessor& pp,
                     Parser& p, SavedNames& saved);

// The file the state of a key and a source is kept in.
std::string SnapshotPath(const std::string& folder, const std::string& key, const TokenizedFile& source);

// Removes the oldest states of the folder beyond the place's KeptStates and
// KeptBytes (and any temporary file a check stopped while saving left).
void PruneSnapshots(const SnapshotPlace& place);

}  // namespace Lcc
