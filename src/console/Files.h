// The files the game reads and writes (Nebulox.ini, the help text), as the console gives them:
// the disk when playing, a copy in memory when a recording is played back.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of an opened file, a buffer at a time; Error() says why reading stopped early, "" at
// a plain end. (Not a stream buffer: that brings the C++ locales, a third of the web page's code.)
class FileReader {
 public:
  static constexpr int kEnd = -1;
  virtual ~FileReader() = default;
  virtual const std::string& Error() const = 0;
  // The next byte (0 to 255), taken; kEnd at the end.
  int Take() { return next_ < end_ || Refill() ? static_cast<unsigned char>(*next_++) : kEnd; }
  // The next byte, left to take; kEnd at the end.
  int Peek() { return next_ < end_ || Refill() ? static_cast<unsigned char>(*next_) : kEnd; }
  // Up to size bytes into out; how many, fewer only at the end.
  std::size_t Read(char* out, std::size_t size);

 protected:
  // Shows the next bytes with Show(); false at the end.
  virtual bool Refill() { return false; }
  void Show(const char* begin, const char* end) {
    next_ = begin;
    end_ = end;
  }

 private:
  const char* next_ = nullptr;
  const char* end_ = nullptr;
};
// Appends what the reader gives to out, up to max bytes; false when the file holds more.
bool ReadUpTo(FileReader& in, std::size_t max, std::string& out);
// Why a call on a file failed, from its errno; 0 (nothing set) reads "unknown error".
std::string Reason(int err);

class Files {
 public:
  enum class Kind : uint8_t { kMissing, kPlain, kDirectory, kOther };
  enum class Replaced : uint8_t {
    kWritten,
    kLeft,    // could not be created, or a file the player made read-only: left as it was
    kFailed,  // the write failed, or a link was not one to follow; the old file is whole
  };

  virtual ~Files() = default;
  // What is at path, links followed; kMissing also when it cannot be looked at.
  virtual Kind KindOf(const std::string& path) = 0;
  // Opens path for reading; nothing, and the reason, when it cannot be opened.
  virtual std::unique_ptr<FileReader> Open(const std::string& path, std::string& reason) = 0;
  // Puts bytes in place of the file at path through a temporary file and a rename, so the old
  // file stays whole until the new one is complete; reason says why a write failed.
  virtual Replaced Replace(const std::string& path, std::string_view bytes,
                           std::string& reason) = 0;
  // The directories of the program's search path (PATH), as one string; nothing when unset.
  virtual std::optional<std::string> SearchPath() = 0;
  // Where the files installed with the game are, in the order to look there.
  virtual std::vector<std::string> DataDirectories() = 0;
};

// The search path's separator on this system.
#ifdef _WIN32
inline constexpr char kSearchPathSeparator = ';';
#else
inline constexpr char kSearchPathSeparator = ':';
#endif
