// A recording as read from its file: where the game started from (its version, seed and files)
// and what each of the front-end's answers was, by the number of the call that got it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Catalogue.h"
#include "console/Files.h"
#include "console/Frontend.h"
#include "platform/record/Frame.h"

namespace record {

inline constexpr int kFormat = 1;
// The format of a recording that starts at a later game of its run (the journal of that game).
inline constexpr int kContinuedFormat = 2;
inline constexpr std::string_view kMagic = "nebulox-recording";
// What a reader takes: a longer file is no recording of a game.
inline constexpr std::size_t kMaxRecordingBytes = 64u << 20;
inline constexpr std::size_t kMaxLineBytes = 64u << 10;
// The most of a file a recording keeps (the help viewer reads at most 321,000 bytes of its text).
inline constexpr std::size_t kMaxFileBytes = 4u << 20;
inline constexpr std::size_t kMaxFiles = 64;
// Times on the front-end's clock stay below this (about 35,000 years of milliseconds).
inline constexpr int64_t kMaxTime = int64_t{1} << 50;

struct RecordedFile {
  std::string path;
  Files::Kind kind = Files::Kind::kPlain;
  std::string bytes;
  std::optional<std::string> openError;  // the open failed, with this reason
  std::string readError;                 // reading stopped with this reason
};

// From call number `call` on (counting from 0), the front-end answered `value`.
template <class T>
struct Reading {
  uint64_t call;
  T value;
};

struct RecordedKey {
  uint64_t poll;  // the number of the Poll that gave it
  KeyAction action;
};

struct RecordedReplace {
  uint64_t call;
  Files::Replaced outcome;
  std::string reason;
};

// A presented screen that differs from the one before; its cells that changed are spans[first,
// first + count).
struct RecordedFrame {
  uint64_t present;
  uint64_t hash;
  int columns;
  bool cursorOn;
  int cursorColumn, cursorRow;
  std::size_t first, count;
};

// Cells of one row from a column on: cells[first, first + count) of the recording's cells.
struct RowSpan {
  int row, column;
  std::size_t first, count;
};

// Where a recording that starts at a later game of a run takes up: that game's number in the run,
// and the calls of each kind the games before it made (its own numbers go on from there).
struct RunContinued {
  uint64_t game = 0;
  uint64_t rewrites = 0, nows = 0, clocks = 0, polls = 0, closes = 0, presents = 0;
};

struct RecordedExit {
  int code;
  std::string report;
};

struct Recording {
  std::string game;  // the game's version
  uint64_t seed = 0;
  std::string language = "fr";  // the code of the language it was played in
  std::optional<std::string> searchPath;
  std::vector<std::string> dataDirectories;
  std::vector<RecordedFile> files;
  std::optional<RunContinued> continues;  // none: it starts at the run's first game
  std::vector<std::string> carried;       // what that game takes from the games before it

  std::vector<Reading<int64_t>> now;
  std::vector<Reading<ClockTime>> clock;
  std::vector<RecordedKey> keys;
  std::optional<uint64_t> closeAt;
  std::vector<RecordedReplace> replaced;
  std::vector<RecordedFrame> frames;
  std::vector<RowSpan> spans;
  std::vector<Cell> cells;
  uint64_t waits = 0;
  std::optional<RecordedExit> exit;  // none: the recording stops at its last wait

  // The screen as recorded after frame index i (of frames) was presented.
  Frame FrameAt(std::size_t i) const;
  // The recorded clock at the start, and how long the game ran on it.
  int64_t StartTime() const { return now.empty() ? 0 : now.front().value; }
  int64_t Length() const { return now.empty() ? 0 : now.back().value - StartTime(); }
};

// The recording in bytes; nothing, and a one-line reason (with the line number where it
// applies) in that language, when they are not one this build can play.
std::optional<Recording> ParseRecording(std::string_view bytes, std::string& error,
                                        catalogue::Language language = nullptr);
// The same from a file; the reason starts with the file's name.
std::optional<Recording> LoadRecording(const std::string& path, std::string& error,
                                       catalogue::Language language = nullptr);

}  // namespace record
