// The game's files as a recording holds them: a copy in memory of what the game found at the
// start, which its own rewrites change. While recording, the rewrites also go to the disk as in
// any game; in a replay they stay in memory, so a replay never writes a file of the player's.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/Files.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingWriter.h"

namespace record {

// The files as kept; a path it does not hold is missing.
class MemoryFiles : public Files {
 public:
  MemoryFiles(std::optional<std::string> searchPath, std::vector<std::string> dataDirectories);

  Kind KindOf(const std::string& path) override;
  std::unique_ptr<FileReader> Open(const std::string& path, std::string& reason) override;
  Replaced Replace(const std::string& path, std::string_view bytes, std::string& reason) override;
  std::optional<std::string> SearchPath() override { return searchPath_; }
  std::vector<std::string> DataDirectories() override { return dataDirectories_; }

  void Keep(RecordedFile file);
  // The files as they are now, and the rewrites made so far (a run continued from a later game
  // starts its count there).
  const std::map<std::string, RecordedFile>& Kept() const { return files_; }
  uint64_t Rewrites() const { return replaces_; }
  void SetRewrites(uint64_t made) { replaces_ = made; }

 protected:
  // What became of the rewrite number `call`.
  virtual Replaced Commit(uint64_t call, const std::string& path, std::string_view bytes,
                          std::string& reason) = 0;
  // The file at path, found when it is first asked for; nothing when it is missing.
  virtual const RecordedFile* Find(const std::string& path);

  std::map<std::string, RecordedFile> files_;

 private:
  std::optional<std::string> searchPath_;
  std::vector<std::string> dataDirectories_;
  uint64_t replaces_ = 0;
};

// While recording: the files found on disk, each written into the recording the first time the
// game (or the start) looks at it; rewrites go to the disk and their outcome into the recording.
class RecordingFiles : public MemoryFiles {
 public:
  RecordingFiles(Files& disk, RecordingWriter& out);
  // Takes these paths as they are now (the files the game reads, before it starts).
  void Capture(const std::vector<std::string>& paths);

 protected:
  Replaced Commit(uint64_t call, const std::string& path, std::string_view bytes,
                  std::string& reason) override;
  const RecordedFile* Find(const std::string& path) override;

 private:
  Files& disk_;
  RecordingWriter& out_;
  std::set<std::string> missing_;
};

// In a replay: the recording's files; a rewrite ends as it did when the game was recorded.
class ReplayFiles : public MemoryFiles {
 public:
  explicit ReplayFiles(const Recording& r);

 protected:
  Replaced Commit(uint64_t call, const std::string& path, std::string_view bytes,
                  std::string& reason) override;

 private:
  const Recording& recording_;
};

}  // namespace record
