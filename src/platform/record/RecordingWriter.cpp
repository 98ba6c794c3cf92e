#include "platform/record/RecordingWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files/RealPaths.h"
#include "platform/record/RecordText.h"

namespace record {

namespace {

constexpr std::size_t kDataChunk = 96;  // bytes of a file on one line at the most
constexpr char kHexDigits[] = "0123456789abcdef";

// Fills from the last digit back, so small values keep their leading zeros: 0xab gives fourteen
// zeros, then "ab".
std::string Hex(uint64_t v) {
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kHexDigits[v & 15];
  return s;
}

}  // namespace

std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::string& path, bool overwrite,
                                                         std::string& reason) {
  constexpr int kWrite = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  bool made = true;
  int fd = open(path.c_str(), kWrite | O_CREAT | O_EXCL, 0666);
  if (fd < 0 && errno == EEXIST && overwrite) {
    // Without blocking, so that a pipe with no reader fails here rather than waits.
    made = false;
    fd = open(path.c_str(), kWrite | O_NONBLOCK);
    // A link that leads nowhere yet: the file it names is made.
    if (fd < 0 && errno == ENOENT) {
      made = true;
      fd = open(path.c_str(), kWrite | O_CREAT, 0666);
    }
  }
  if (fd < 0) {
    // A pipe that nobody reads, or a device that is not there.
    reason = errno == ENXIO ? "not a plain file" : Reason(errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "not a plain file";
    close(fd);
    return nullptr;
  }
  // The old bytes go only now, with the file open and known to be a plain one.
  if (!made && (fcntl(fd, F_SETFL, 0) != 0 || ftruncate(fd, 0) != 0)) {
    reason = Reason(errno);
    close(fd);
    return nullptr;
  }
  auto w = std::make_unique<RecordingWriter>();
  w->fd_ = fd;
  w->made_ = made;
  w->path_ = path;
  return w;
}

RecordingWriter::~RecordingWriter() {
  if (fd_ >= 0) close(fd_);
}

void RecordingWriter::Remove() {
  if (fd_ < 0) return;
  struct stat mine {
  }, there{};
  // The file the path leads to now, taken away only when it is still the one written.
  const std::optional<std::string> real = RealPath(path_);
  if (made_ && real && fstat(fd_, &mine) == 0 && lstat(real->c_str(), &there) == 0 &&
      mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
    unlink(real->c_str());
  close(fd_);
  fd_ = -1;
  failed_ = "the recording was taken away";
}

void RecordingWriter::Header(std::string_view game, uint64_t seed,
                             const std::optional<std::string>& searchPath,
                             const std::vector<std::string>& dataDirectories,
                             std::string_view language, bool continued) {
  Put(std::string(kMagic) + " " + std::to_string(continued ? kContinuedFormat : kFormat));
  Put("game " + Escape(game));
  Put("seed " + std::to_string(seed));
  if (searchPath) Put(searchPath->empty() ? "search-path" : "search-path " + Escape(*searchPath));
  for (const std::string& dir : dataDirectories) Put("data-dir " + Escape(dir));
  if (language != "fr") Put("language " + Escape(language));
}

void RecordingWriter::Continues(const RunContinued& from, const std::vector<std::string>& carried) {
  std::string line = "continues";
  for (uint64_t n :
       {from.game, from.rewrites, from.nows, from.clocks, from.polls, from.closes, from.presents})
    line += " " + std::to_string(n);
  Put(line);
  for (const std::string& c : carried) Put("carry " + Escape(c));
}

void RecordingWriter::File(const RecordedFile& f) {
  Put("file " + std::string(KindName(f.kind)) + " " + std::to_string(f.bytes.size()) + " " +
      Escape(f.path));
  std::string_view rest(f.bytes);
  while (!rest.empty()) {
    // A line of the file per line of the recording where its lines are short.
    std::size_t end = rest.find('\n');
    std::size_t n = end == std::string_view::npos ? rest.size() : end + 1;
    n = std::min(n, kDataChunk);
    Put("d " + Escape(rest.substr(0, n)));
    rest.remove_prefix(n);
  }
  if (f.openError) Put("open-error " + Escape(*f.openError));
  if (!f.readError.empty()) Put("read-error " + Escape(f.readError));
}

void RecordingWriter::Time(uint64_t call, int64_t ms) {
  Put("t " + std::to_string(call) + " " + std::to_string(ms));
}

void RecordingWriter::Clock(uint64_t call, const ClockTime& t) {
  Put("c " + std::to_string(call) + " " + std::to_string(t.hours) + " " +
      std::to_string(t.minutes) + " " + std::to_string(t.seconds) + " " + std::to_string(t.millis));
}

void RecordingWriter::Key(uint64_t poll, const KeyAction& a) {
  Put("k " + std::to_string(poll) + " " + std::to_string(a.time) + " " + std::to_string(a.scan) +
      " " + std::to_string(a.ch) + (a.autoRelease ? " a" : " p"));
}

void RecordingWriter::Close(uint64_t call) {
  Put("x " + std::to_string(call));
}

void RecordingWriter::Replace(uint64_t call, Files::Replaced outcome, std::string_view reason) {
  std::string line = "o " + std::to_string(call) + " " + OutcomeName(outcome);
  if (!reason.empty()) {
    line += ' ';
    line += Escape(reason);
  }
  Put(line);
}

void RecordingWriter::Presented(uint64_t present, uint64_t hash, const Frame& before,
                                const Frame& frame) {
  std::string line =
      "f " + std::to_string(present) + " " + Hex(hash) + " " + std::to_string(frame.columns) + " ";
  line += frame.cursorOn
              ? std::to_string(frame.cursorColumn) + "," + std::to_string(frame.cursorRow)
              : "-";
  Put(line);
  for (const RowChange& c : Changes(before, frame))
    Put("r " + std::to_string(c.row) + " " + std::to_string(c.first) + " " +
        EncodeCells(&frame.At(c.first, c.row), static_cast<std::size_t>(c.last - c.first + 1)));
}

void RecordingWriter::Exit(int code, std::string_view report) {
  Put(report.empty() ? "e " + std::to_string(code)
                     : "e " + std::to_string(code) + " " + Escape(report));
}

bool RecordingWriter::Flush(std::string& reason) {
  if (!failed_.empty()) {
    reason = failed_;
    return false;
  }
  if (pending_.empty()) return true;
  if (path_.empty()) {
    written_ += pending_;
    pending_.clear();
    return true;
  }
  errno = 0;
  std::string_view rest(pending_);
  while (!rest.empty()) {
    ssize_t n = write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (rest.empty()) {
    flushed_ += pending_.size();
    pending_.clear();
    return true;
  }
  failed_ = Reason(errno != 0 ? errno : EIO);
  reason = failed_;
  pending_.clear();
  // What the full disk took of these lines goes: the file ends at its last wait again.
  int cut = ftruncate(fd_, static_cast<off_t>(flushed_));
  (void)cut;  // failing, it stays as long as the disk let it be
  return false;
}

}  // namespace record
