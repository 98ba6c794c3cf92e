/*
 * Serves the game's files from a map in memory, filled from the disk while recording and from the
 * recording in a replay. KindOf and Open go through the virtual Find, which the recording side
 * overrides to fetch, write out and keep a file at its first look. Replace numbers each rewrite,
 * lets the virtual Commit decide its outcome, and changes the map only when the outcome is
 * kWritten. The numbers tie a replayed rewrite to its recorded outcome, so both sides must count
 * from the same start.
 */
#include "platform/record/RecordedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace record {

namespace {

// A copy of the bytes, ending as the recorded read did.
class MemoryReader : public FileReader {
 public:
  // Show gets the member's buffer, since the parameter has been moved from by then; nothing
  // changes bytes_ afterwards.
  MemoryReader(std::string bytes, std::string error)
      : bytes_(std::move(bytes)), error_(std::move(error)) {
    Show(bytes_.data(), bytes_.data() + bytes_.size());
  }
  const std::string& Error() const override { return error_; }

 private:
  std::string bytes_;
  std::string error_;
};

RecordedFile Taken(Files& disk, const std::string& path) {
  RecordedFile f;
  f.path = path;
  f.kind = disk.KindOf(path);
  // A pipe or a device is never opened: it could block, or never end.
  if (f.kind != Files::Kind::kPlain && f.kind != Files::Kind::kDirectory) return f;
  std::string reason;
  // A directory is opened too, so that the error the game would meet is kept with it.
  std::unique_ptr<FileReader> in = disk.Open(path, reason);
  if (!in) {
    f.openError = reason;
    return f;
  }
  ReadUpTo(*in, kMaxFileBytes, f.bytes);
  // Asked after the reading, for an error may come after some bytes; both are kept.
  f.readError = in->Error();
  return f;
}

}  // namespace

MemoryFiles::MemoryFiles(std::optional<std::string> searchPath,
                         std::vector<std::string> dataDirectories)
    : searchPath_(std::move(searchPath)), dataDirectories_(std::move(dataDirectories)) {}

void MemoryFiles::Keep(RecordedFile file) {
  std::string path = file.path;
  files_[path] = std::move(file);
}

// The pointer leads into the map, whose entries do not move when others are added; a later Keep of
// the same path changes what it points at.
const RecordedFile* MemoryFiles::Find(const std::string& path) {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

Files::Kind MemoryFiles::KindOf(const std::string& path) {
  const RecordedFile* f = Find(path);
  return f ? f->kind : Kind::kMissing;
}

std::unique_ptr<FileReader> MemoryFiles::Open(const std::string& path, std::string& reason) {
  const RecordedFile* f = Find(path);
  if (!f) {
    reason = std::strerror(ENOENT);
    return nullptr;
  }
  if (f->openError) {
    reason = *f->openError;
    return nullptr;
  }
  // The reader gets its own copy of the bytes, so a rewrite of the same path does not disturb a
  // reading under way.
  return std::make_unique<MemoryReader>(f->bytes, f->readError);
}

Files::Replaced MemoryFiles::Replace(const std::string& path, std::string_view bytes,
                                     std::string& reason) {
  // The number goes up whatever the outcome, so a failed rewrite takes one as well.
  Replaced outcome = Commit(replaces_++, path, bytes, reason);
  if (outcome == Replaced::kWritten) {
    // A new record, so errors noted for the earlier file at this path do not outlive the rewrite.
    RecordedFile f;
    f.path = path;
    f.bytes = std::string(bytes);
    Keep(std::move(f));
  }
  return outcome;
}

RecordingFiles::RecordingFiles(Files& disk, RecordingWriter& out)
    : MemoryFiles(disk.SearchPath(), disk.DataDirectories()), disk_(disk), out_(out) {}

void RecordingFiles::Capture(const std::vector<std::string>& paths) {
  // The result is dropped: the call is made for what Find does at a first look.
  for (const std::string& path : paths) Find(path);
}

const RecordedFile* RecordingFiles::Find(const std::string& path) {
  if (const RecordedFile* f = MemoryFiles::Find(path)) return f;
  // A path once found missing stays so until the game writes it, even if another program creates
  // the file meanwhile. The recording gets no line for it, and a replay finds it missing by its
  // absence.
  if (missing_.count(path) != 0) return nullptr;
  RecordedFile f = Taken(disk_, path);
  if (f.kind == Kind::kMissing) {
    missing_.insert(path);
    return nullptr;
  }
  // Written out before the record is moved into the map, which leaves f unusable; the pointer
  // returned must come from the map.
  out_.File(f);
  Keep(std::move(f));
  return MemoryFiles::Find(path);
}

Files::Replaced RecordingFiles::Commit(uint64_t call, const std::string& path,
                                       std::string_view bytes, std::string& reason) {
  // The disk comes first, as its outcome is what gets recorded. A file rewritten before any look
  // at it has no file line: in a replay the same rewrite creates it.
  Replaced outcome = disk_.Replace(path, bytes, reason);
  out_.Replace(call, outcome, outcome == Replaced::kFailed ? reason : std::string());
  // A file the game wrote is there from now on, whatever it was before.
  if (outcome == Replaced::kWritten) missing_.erase(path);
  return outcome;
}

// The recording is held by reference and must outlive this object. In a continued run with 3
// rewrites already made, the first one here is number 3.
ReplayFiles::ReplayFiles(const Recording& r)
    : MemoryFiles(r.searchPath, r.dataDirectories), recording_(r) {
  for (const RecordedFile& f : r.files) Keep(f);
  if (r.continues) SetRewrites(r.continues->rewrites);
}

Files::Replaced ReplayFiles::Commit(uint64_t call, const std::string&, std::string_view,
                                    std::string& reason) {
  const std::vector<RecordedReplace>& list = recording_.replaced;
  // The search needs rising call numbers, which the parser enforces. With calls 0 and 2 recorded,
  // call 1 stops at 2, does not match, and counts as written.
  auto it = std::lower_bound(list.begin(), list.end(), call,
                             [](const RecordedReplace& r, uint64_t c) { return r.call < c; });
  // A rewrite the recording does not hold (the game goes another way): it stays in memory.
  if (it == list.end() || it->call != call) return Replaced::kWritten;
  reason = it->reason;
  return it->outcome;
}

}  // namespace record
