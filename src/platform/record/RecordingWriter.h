// Writes a recording, one event a line; the lines wait in memory until the next Flush, which
// the recorder calls at every wait, so the file always ends at a wait.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Files.h"
#include "console/Frontend.h"
#include "platform/record/Frame.h"
#include "platform/record/Recording.h"

namespace record {

class RecordingWriter {
 public:
  // Into memory (Written() gives it).
  RecordingWriter() = default;
  // Creates the file at path, a new one; with overwrite, a plain file already there is emptied
  // instead (only now), and a link that leads nowhere yet gets the file it names. Nothing and
  // the reason when it cannot: a name taken without overwrite, a pipe, a device.
  static std::unique_ptr<RecordingWriter> Create(const std::string& path, bool overwrite,
                                                 std::string& reason);
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  const std::string& Path() const { return path_; }
  // The language, by its code, is written only when it is not French, the one a recording
  // without it was played in. A recording that starts at a later game of its run is of the
  // continued format, and says where it takes up next.
  void Header(std::string_view game, uint64_t seed, const std::optional<std::string>& searchPath,
              const std::vector<std::string>& dataDirectories, std::string_view language = "fr",
              bool continued = false);
  // Where it takes up, and what that game takes from the games before it.
  void Continues(const RunContinued& from, const std::vector<std::string>& carried);
  void File(const RecordedFile& file);
  void Start() { Put("start"); }

  void Time(uint64_t call, int64_t ms);
  void Clock(uint64_t call, const ClockTime& t);
  void Key(uint64_t poll, const KeyAction& a);
  void Close(uint64_t call);
  void Replace(uint64_t call, Files::Replaced outcome, std::string_view reason);
  void Presented(uint64_t present, uint64_t hash, const Frame& before, const Frame& frame);
  void Wait() { Put("w"); }
  void Exit(int code, std::string_view report);
  // Lines another writer put down, copied as they are.
  void Copy(std::string_view lines) { pending_ += lines; }

  // Writes the lines waiting; false and the reason when the file could not take them (and
  // from then on).
  bool Flush(std::string& reason);
  const std::string& Written() const { return written_; }
  // The bytes put down so far, written or waiting.
  std::size_t Size() const {
    return static_cast<std::size_t>(flushed_) + written_.size() + pending_.size();
  }
  // Closes the file and takes it away when this writer made it (one that was there before
  // stays, and a link stays a link).
  void Remove();

 private:
  void Put(std::string_view line) {
    pending_ += line;
    pending_ += '\n';
  }

  int fd_ = -1;
  bool made_ = false;  // the file is this writer's: it was not there before
  std::string path_;
  std::string pending_;
  std::uintmax_t flushed_ = 0;  // the bytes the file holds
  std::string written_;         // without a file
  std::string failed_;
};

}  // namespace record
