/*
 * Keeps a locked file in step with the lines a recorder produces in memory. JournalFile owns the
 * descriptor and its lock, and changes the file by cutting it and appending to it. JournalFrontend
 * passes calls on to the inner front-end and does its writing in Wait: first the player's
 * recording, then the journal, then the real wait. Poll, CloseRequested and Between only note what
 * happened, in flags that later decide on a rewrite, a sync or a removal, except that Between
 * empties the journal at once when a game ends.
 */
#include "platform/record/Journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/Text.h"

namespace record {

namespace {

std::string Reason(int err) {
  return err != 0 ? std::strerror(err) : "unknown error";
}

// An inode number is unique only within its device, so both must match.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::unique_ptr<JournalFile> JournalFile::Open(const std::string& path, Refused& refused,
                                               std::string& reason, catalogue::Language lang) {
  // Stands for each early return below; only a lock held elsewhere or success changes it.
  refused = Refused::kCannot;
  // A journal taken away by its writer between our open and our lock is no journal: try again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // O_NOFOLLOW makes a symbolic link fail with ELOOP. O_NONBLOCK keeps the open from hanging on
    // a special file before fstat can refuse it. O_CLOEXEC matters for the lock too: a program
    // started from this one would otherwise inherit the descriptor and keep the lock held.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
      reason = errno == ELOOP
                   ? catalogue::SayOutside(lang, Tr("free", "c'est un lien symbolique"_cp))
                   : Reason(errno);
      return nullptr;
    }
    struct stat st {};
    // The reason is built before the call, so errno is read before close can change it.
    auto refuse = [&](std::string why) {
      close(fd);
      reason = std::move(why);
      return nullptr;
    };
    if (fstat(fd, &st) != 0) return refuse(Reason(errno));
    if (!S_ISREG(st.st_mode))
      return refuse(
          catalogue::SayOutside(lang, Tr("free", "ce n'est pas un fichier ordinaire"_cp)));
    if (st.st_uid != geteuid())
      return refuse(
          catalogue::SayOutside(lang, Tr("free", "il appartient à un autre utilisateur"_cp)));
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      if (err == EWOULDBLOCK) refused = Refused::kBusy;
      return refuse(err == EWOULDBLOCK
                        ? catalogue::SayOutside(
                              lang, Tr("free", "une autre partie se joue dans ce dossier"_cp))
                        : Reason(err));
    }
    struct stat now {};
    // The lock belongs to the file, not to its name. Had the name moved to another file, a second
    // program could lock that one and both would believe they hold the journal.
    if (stat(path.c_str(), &now) != 0 || !SameFile(st, now)) {
      close(fd);
      continue;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The mode given to open counts only for a file it creates; an existing one with 0644 is
    // narrowed here.
    if ((st.st_mode & 077) != 0) fchmod(fd, 0600);
    refused = Refused::kNone;
    return std::unique_ptr<JournalFile>(new JournalFile(fd, path, lang));
  }
  reason = catalogue::SayOutside(lang, Tr("free", "il ne cesse d'être remplacé"_cp));
  return nullptr;
}

JournalFile::~JournalFile() {
  close(fd_);
}

// Reads by explicit offset, so it can be called again at any time. On failure, bytes may hold the
// part read so far.
bool JournalFile::Read(std::string& bytes, std::string& reason) {
  bytes.clear();
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    ssize_t n = pread(fd_, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = Reason(errno);
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
    if (bytes.size() > kMaxRecordingBytes) {
      reason = catalogue::SayOutside(lang_,
                                     Tr("free", "il est plus grand que celui de toute partie"_cp));
      return false;
    }
  }
}

// The size must not exceed the file's length: ftruncate would fill the gap with zero bytes.
bool JournalFile::Cut(std::uintmax_t size, std::string& reason) {
  while (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno == EINTR) continue;
    reason = Reason(errno);
    return false;
  }
  return true;
}

// The end is asked of the file at each call, so an Append after Cut(0) starts at byte 0. A short
// write goes on with the rest.
bool JournalFile::Append(std::string_view bytes, std::string& reason) {
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    reason = Reason(errno);
    return false;
  }
  const off_t start = st.st_size;
  off_t at = start;
  while (!bytes.empty()) {
    ssize_t n = pwrite(fd_, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = Reason(n < 0 ? errno : ENOSPC);
      // The journal ends at its last wait again.
      while (ftruncate(fd_, start) != 0 && errno == EINTR) {
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

bool JournalFile::Sync(std::string& reason) {
  while (fdatasync(fd_) != 0) {
    if (errno == EINTR) continue;
    reason = Reason(errno);
    return false;
  }
  return true;
}

void JournalFile::Remove() {
  struct stat mine {
  }, there{};
  // Only while the name is still this journal's.
  if (fstat(fd_, &mine) == 0 && lstat(path_.c_str(), &there) == 0 && SameFile(mine, there))
    unlink(path_.c_str());
}

// link fails with EEXIST rather than replace a file, so testing a name and taking it are one step.
// For the ending "declined" the names tried are Nebulox.journal.declined, then the same with .2,
// up to .99, when the journal has its usual name.
std::string JournalFile::SetAside(std::string_view ending, std::string& reason) {
  std::string kept;
  bool moved = false;
  const std::string base = path_ + "." + std::string(ending);
  for (int n = 1; n < 100 && kept.empty(); ++n) {
    std::string name = n == 1 ? base : base + "." + std::to_string(n);
    if (link(path_.c_str(), name.c_str()) == 0) {
      kept = name;
    } else if (errno == EMLINK || errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP) {
      // A file system without hard links (the browser's): moved to a name checked free.
      struct stat there {};
      if (lstat(name.c_str(), &there) == 0) continue;
      // rename would silently replace an existing file, so only ENOENT from the lstat above lets
      // it run.
      if (errno != ENOENT || rename(path_.c_str(), name.c_str()) != 0) {
        reason = Reason(errno);
        break;
      }
      kept = name;
      moved = true;
    } else if (errno != EEXIST) {
      reason = Reason(errno);
      break;
    }
  }
  if (kept.empty()) {
    if (reason.empty())
      reason = catalogue::SayOutside(lang_, Tr("free", "tous les noms possibles sont pris"_cp));
    return kept;
  }
  // After link the file has two names; dropping the old one completes the move, which rename has
  // already done.
  if (!moved) unlink(path_.c_str());
  // A fresh journal in its place, still ours and still locked.
  int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    close(fd_);
    fd_ = fd;
  } else {
    // Someone else made one meanwhile: ours stays the kept one, emptied.
    if (fd >= 0) close(fd);
    Cut(0, reason);
  }
  return kept;
}

JournalFrontend::JournalFrontend(Frontend& inner, const RecordingWriter& out, JournalFile* file,
                                 std::function<void(const std::string&)> say,
                                 catalogue::Language lang)
    : inner_(inner), out_(out), file_(file), say_(std::move(say)), lang_(lang) {}

void JournalFrontend::Poll(std::vector<KeyAction>& out) {
  std::size_t before = out.size();
  inner_.Poll(out);
  // The list may already hold keys on entry, so only growth counts. The next write is then synced.
  if (out.size() != before) keyed_ = true;
}

bool JournalFrontend::CloseRequested() {
  bool close = inner_.CloseRequested();
  closed_ = closed_ || close;
  return close;
}

// Clearing file_ ends all later journal work, so the player is told once. If the file cannot be
// emptied it is removed, so that no stale game is offered later.
void JournalFrontend::GiveUp(const std::string& reason) {
  if (!file_) return;
  std::string ignored;
  if (!file_->Cut(0, ignored)) file_->Remove();
  file_ = nullptr;
  say_(catalogue::SayOutside(
      lang_, Tr("free", "cette partie ne pourra pas être reprise après une interruption : %s"_cp),
      {reason}));
}

void JournalFrontend::Between(bool between) {
  between_ = between;
  if (!file_) return;
  std::string reason;
  if (between) {
    // Nothing to resume while no game is in progress.
    if (!file_->Cut(0, reason) || !file_->Sync(reason))
      GiveUp(catalogue::SayOutside(lang_, Tr("free", "impossible d'écrire %1$s : %2$s"_cp),
                                   {file_->Path(), reason}));
  } else {
    if (gameHead_)
      if (std::optional<std::string> head = gameHead_()) {
        // Past the lines waiting in the recorder: they are the games before this one's.
        head_ = std::move(*head);
        from_ = out_.Size();
      }
    // Nothing is written yet: the next Wait writes the file from its start, and keyed_ makes that
    // write durable.
    rewrite_ = true;
    keyed_ = true;
  }
}

void JournalFrontend::Wait(int64_t deadline, bool wantsInput) {
  CopyToRecording();
  const std::string& lines = out_.Written();
  if (file_ && !between_ && (rewrite_ || written_ < lines.size())) {
    std::string reason;
    // With from_ at 500 and 800 bytes of lines, the file becomes head_ followed by bytes 500 to
    // 799, and written_ ends at 800.
    if (rewrite_) written_ = from_;
    // The chain stops at the first failure, which leaves its reason in place. Without a key since
    // the last sync, the lines are written but not forced to disk.
    bool ok = (!rewrite_ || (file_->Cut(0, reason) && file_->Append(head_, reason))) &&
              file_->Append(std::string_view(lines).substr(written_), reason) &&
              (!keyed_ || file_->Sync(reason));
    if (ok) {
      written_ = lines.size();
      rewrite_ = keyed_ = false;
    } else {
      GiveUp(catalogue::SayOutside(lang_, Tr("free", "impossible d'écrire %1$s : %2$s"_cp),
                                   {file_->Path(), reason}));
    }
  }
  inner_.Wait(deadline, wantsInput);
}

void JournalFrontend::CopyToRecording() {
  std::string reason;
  if (!CopyOut(reason)) {
    // A run whose recording cannot even start leaves no file, and a new game no journal.
    if (!copyStarted_) {
      // An empty copyHead_ means a new game; a resumed game's journal is kept.
      copy_->Remove();
      if (file_ && copyHead_.empty()) file_->Remove();
      inner_.Exit(2, cannotWrite_(reason));
    }
    inner_.Exit(1, "I/O error on " + copy_->Path() + ": " + reason);
  }
  if (copied_ > 0) copyStarted_ = true;
}

bool JournalFrontend::CopyOut(std::string& reason) {
  if (!copy_) return true;
  if (copied_ < copyHead_.size()) {
    copy_->Copy(std::string_view(copyHead_).substr(copied_));
    copied_ = copyHead_.size();
  }
  const std::string& lines = out_.Written();
  // copied_ counts copyHead_ and the lines after it as one stream. With a head of 300 bytes,
  // copyFrom_ at 200 and copied_ at 350, the copy goes on at byte 250 of the lines.
  const std::size_t at = copyFrom_ + (copied_ - copyHead_.size());
  if (at < lines.size()) {
    copy_->Copy(std::string_view(lines).substr(at));
    copied_ += lines.size() - at;
  }
  return copy_->Flush(reason);
}

void JournalFrontend::Exit(int code, std::string_view report) {
  // A close from outside leaves the game to resume, as a kill does; every other exit is the game's
  // own.
  if (file_ && !closed_) file_->Remove();
  // Takes over the lines recorded since the last wait. A failure here turns a successful exit into
  // code 1, while an exit that already failed keeps its own code and report.
  if (std::string reason; !CopyOut(reason) && code == 0)
    inner_.Exit(1, "I/O error on " + copy_->Path() + ": " + reason);
  inner_.Exit(code, report);
  std::abort();  // a front-end's Exit never comes back
}

}  // namespace record
