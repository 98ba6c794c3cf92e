#include "platform/files/DiskFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/PathText.h"
#include "platform/files/DataFolders.h"
#include "platform/files/Entropy.h"
#include "platform/files/FileOwner.h"
#include "platform/files/RealPaths.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool Exists(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0;
}

bool IsLink(const std::string& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int ErrnoOr(int fallback) {
  return errno != 0 ? errno : fallback;
}

// A file's bytes through stdio; a failed read ends them and keeps its reason.
class DiskReader : public FileReader {
 public:
  explicit DiskReader(FilePtr file) : file_(std::move(file)) {}
  const std::string& Error() const override { return error_; }

 protected:
  bool Refill() override {
    if (!file_ || !error_.empty()) return false;
    errno = 0;
    std::size_t n = std::fread(buffer_, 1, sizeof buffer_, file_.get());
    // A directory, or a failing device, shows here and not at the open.
    if (n == 0 && std::ferror(file_.get())) error_ = Reason(ErrnoOr(EIO));
    if (n == 0) return false;
    Show(buffer_, buffer_ + n);
    return true;
  }

 private:
  FilePtr file_;
  std::string error_;
  char buffer_[4096];
};

constexpr int kMaxLinks = 40;  // as many links in a row as the system itself follows

enum class Chain : uint8_t { kFile, kLoop, kForeign };

// The file a rewrite replaces: name, or the file its chain of links leads to, so that the link
// stays and what it points to gets the new text. Each link on the way must be one a rewrite may
// follow (none where owners are not kept); at one that is not, p is that link.
Chain FollowLinks(const std::string& name, Owners owners, std::string& p) {
  p = name;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    if (!IsLink(p)) return Chain::kFile;
    if (owners != Owners::kKept || !posix::OwnLink(p)) return Chain::kForeign;
    std::optional<std::string> to = LinkTarget(p);
    if (!to) return Chain::kLoop;
    p = pathtext::Join(pathtext::Parent(p), *to);
  }
  return Chain::kLoop;
}

}  // namespace

Files::Kind DiskFiles::KindOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return Kind::kMissing;
  if (S_ISREG(st.st_mode)) return Kind::kPlain;
  if (S_ISDIR(st.st_mode)) return Kind::kDirectory;
  return Kind::kOther;
}

std::unique_ptr<FileReader> DiskFiles::Open(const std::string& path, std::string& reason) {
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    reason = Reason(errno);
    return nullptr;
  }
  return std::make_unique<DiskReader>(std::move(file));
}

Files::Replaced DiskFiles::Replace(const std::string& path, std::string_view bytes,
                                   std::string& reason) {
  std::string rewritten;
  switch (FollowLinks(path, owners_, rewritten)) {
    case Chain::kFile:
      break;
    case Chain::kLoop:
      return Replaced::kLeft;  // no file to write, as when it cannot be created
    case Chain::kForeign:
      reason = rewritten +
               " is a link of another user: it and the file it leads to are left as they are";
      return Replaced::kFailed;
  }
  const std::string& target = rewritten;
  // A file the player made read-only stays as it is, as a rewrite in place would leave it.
  FilePtr old;
  if (Exists(target) && !(old = FilePtr(std::fopen(target.c_str(), "r+b")))) return Replaced::kLeft;

  // Beside the file, so the rename stays in its directory; a name of its own, so two games
  // writing in one directory never share a temporary file.
  std::string temp;
  FilePtr file;
  for (int attempt = 0; attempt < 8 && !file; ++attempt) {
    temp = target + "." + std::to_string(Entropy() >> 32) + ".tmp";
    file.reset(std::fopen(temp.c_str(), "wbx"));
  }
  if (!file) return Replaced::kLeft;  // cannot be created: silently not written

  errno = 0;
  int err = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) err = ErrnoOr(EIO);
  if (err == 0 && std::fflush(file.get()) != 0) err = ErrnoOr(EIO);
  // The new file is the old one's: its owner, group and permissions.
  if (err == 0 && old && owners_ == Owners::kKept) posix::CopyOwner(old.get(), file.get());
  if (std::fclose(file.release()) != 0 && err == 0) err = ErrnoOr(EIO);
  if (err == 0 && std::rename(temp.c_str(), target.c_str()) != 0) err = ErrnoOr(EIO);
  if (err == 0) return Replaced::kWritten;
  std::remove(temp.c_str());
  reason = Reason(err);
  return Replaced::kFailed;
}

std::optional<std::string> DiskFiles::SearchPath() {
  const char* value = std::getenv("PATH");
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> DiskFiles::DataDirectories() {
  return DataFolders();
}
