#include "platform/record/Recording.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/files/DiskFiles.h"
#include "platform/record/RecordText.h"

namespace record {

namespace {

// The words of a line: the tag, `count` fields, and what is left as the last one (possibly
// empty) when `rest` is asked for.
struct Words {
  std::string_view tag;
  std::array<std::string_view, 7> fields;
  std::string_view rest;
};

std::optional<Words> Split(std::string_view line, std::size_t count, bool rest) {
  Words w;
  std::size_t sp = line.find(' ');
  w.tag = line.substr(0, sp);
  std::string_view tail = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
  bool more = sp != std::string_view::npos;
  for (std::size_t i = 0; i < count; ++i) {
    if (!more) return std::nullopt;
    std::size_t next = tail.find(' ');
    w.fields[i] = tail.substr(0, next);
    if (w.fields[i].empty()) return std::nullopt;
    more = next != std::string_view::npos;
    tail = more ? tail.substr(next + 1) : std::string_view();
  }
  if (rest) {
    w.rest = tail;
  } else if (more) {
    return std::nullopt;
  }
  return w;
}

std::optional<uint64_t> Hex64(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  return v;
}

class Parser {
 public:
  explicit Parser(Recording& r) : r_(r) {}

  // One line (without its end); false and the reason in error_ when it is not one.
  bool Line(std::string_view line);
  bool Finish();
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }
  bool Header(std::string_view line);
  bool FileLine(const Words& w);
  bool Event(std::string_view tag, std::string_view line);
  bool Frame(const Words& w);
  bool Span(const Words& w);
  template <class T>
  bool After(std::vector<Reading<T>>& list, std::string_view field, uint64_t& call);

  Recording& r_;
  std::string error_;
  std::size_t number_ = 0;
  bool started_ = false;
  bool language_ = false;  // its line was read
  int format_ = kFormat;
  std::string_view last_;  // the tag of the last line
  std::size_t pendingBytes_ = 0;  // data the last file line still promises
  bool fileOpen_ = false;         // its errors may follow
  int lastSpanRow_ = 0;
};

bool Parser::Line(std::string_view line) {
  ++number_;
  if (number_ == 1) {
    if (line == std::string(kMagic) + " " + std::to_string(kFormat)) return true;
    if (line == std::string(kMagic) + " " + std::to_string(kContinuedFormat)) {
      format_ = kContinuedFormat;
      return true;
    }
    if (line.starts_with(kMagic) && line.ends_with('\r'))
      return Fail("its line ends were changed to CR LF (a recording is copied as it is, byte for byte)");
    if (line.starts_with(std::string(kMagic) + " "))
      return Fail("recording format " + Escape(line.substr(kMagic.size() + 1, 20)) +
                  " is not known to this build, which plays formats " + std::to_string(kFormat) + " and " +
                  std::to_string(kContinuedFormat));
    return Fail("not a Nebulox recording");
  }
  if (pendingBytes_ > 0) {
    std::optional<Words> w = Split(line, 0, true);
    if (!w || w->tag != "d") return Fail("the data of " + Escape(r_.files.back().path) + " stops short");
    std::optional<std::string> bytes = Unescape(w->rest);
    if (!bytes || bytes->empty() || bytes->size() > pendingBytes_) return Fail("corrupt file data");
    r_.files.back().bytes += *bytes;
    pendingBytes_ -= bytes->size();
    last_ = "d";
    return true;
  }
  std::optional<Words> w = Split(line, 0, true);
  if (!w) return Fail("corrupt line");
  bool errorLine = w->tag == "open-error" || w->tag == "read-error";
  if (errorLine) {
    if (!fileOpen_) return Fail(std::string(w->tag) + " without its file");
    std::optional<std::string> reason = Unescape(w->rest);
    if (!reason) return Fail("corrupt reason");
    RecordedFile& f = r_.files.back();
    if (w->tag == "open-error") {
      if (f.openError || !f.readError.empty() || !f.bytes.empty()) return Fail("misplaced open-error");
      f.openError = *reason;
    } else {
      if (!f.readError.empty() || f.openError) return Fail("misplaced read-error");
      f.readError = *reason;
    }
    last_ = w->tag;
    return true;
  }
  fileOpen_ = false;
  if (last_ == "e") return Fail("events after the end");
  if (w->tag == "file") {
    std::optional<Words> fw = Split(line, 2, true);
    if (!fw) return Fail("corrupt file line");
    last_ = "file";
    return FileLine(*fw);
  }
  bool ok = started_ ? Event(w->tag, line) : Header(line);
  if (ok) last_ = w->tag == "start" ? std::string_view("start") : w->tag;
  return ok;
}

bool Parser::Header(std::string_view line) {
  std::optional<Words> w = Split(line, 0, true);
  if (number_ == 2) {
    if (w->tag != "game" || w->rest.empty()) return Fail("the game's version is missing");
    std::optional<std::string> game = Unescape(w->rest);
    // Printed as it is when it differs from this build's: plain characters only.
    if (!game || game->size() > 64 || game->find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-+_") != std::string::npos)
      return Fail("corrupt game version");
    r_.game = *game;
    return true;
  }
  if (number_ == 3) {
    std::optional<Words> sw = Split(line, 1, false);
    std::optional<unsigned long long> seed = sw ? Unsigned(sw->fields[0]) : std::nullopt;
    if (!sw || sw->tag != "seed" || !seed) return Fail("the seed is missing");
    r_.seed = *seed;
    return true;
  }
  if (w->tag == "continues") {
    std::optional<Words> cw = Split(line, 7, false);
    if (format_ != kContinuedFormat || r_.continues || !cw) return Fail("corrupt continues");
    uint64_t* into[] = {&r_.continues.emplace().game, &r_.continues->rewrites, &r_.continues->nows,
                        &r_.continues->clocks, &r_.continues->polls, &r_.continues->closes,
                        &r_.continues->presents};
    for (std::size_t i = 0; i < 7; ++i) {
      std::optional<unsigned long long> n = Unsigned(cw->fields[i]);
      if (!n) return Fail("corrupt continues");
      *into[i] = *n;
    }
    if (r_.continues->game < 2) return Fail("corrupt continues");
    return true;
  }
  if (w->tag == "carry") {
    std::optional<std::string> text = Unescape(w->rest);
    if (!r_.continues || !text || r_.carried.size() >= 4096) return Fail("corrupt carry");
    r_.carried.push_back(*text);
    return true;
  }
  if (w->tag == "start") {
    if (!w->rest.empty() || line != "start") return Fail("corrupt start");
    if (format_ == kContinuedFormat && !r_.continues) return Fail("the game it continues is missing");
    started_ = true;
    return true;
  }
  if (w->tag == "search-path") {
    std::optional<std::string> path = Unescape(w->rest);
    if (r_.searchPath || !path) return Fail("corrupt search-path");
    r_.searchPath = *path;
    return true;
  }
  if (w->tag == "data-dir") {
    std::optional<std::string> dir = Unescape(w->rest);
    if (!dir || dir->empty() || r_.dataDirectories.size() >= kMaxFiles) return Fail("corrupt data-dir");
    r_.dataDirectories.push_back(*dir);
    return true;
  }
  if (w->tag == "language") {
    std::optional<std::string> code = Unescape(w->rest);
    // A code as a catalogue's file is named: "en", "pt_BR".
    if (language_ || !code || code->empty() || code->size() > 16 ||
        code->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos)
      return Fail("corrupt language");
    language_ = true;
    r_.language = *code;
    return true;
  }
  return Fail("unknown line before start: '" + Escape(w->tag.substr(0, 20)) + "'");
}

bool Parser::FileLine(const Words& w) {
  if (number_ <= 3) return Fail("a file before the seed");
  std::optional<Files::Kind> kind = KindNamed(w.fields[0]);
  std::optional<long long> size = Number(w.fields[1], 0, static_cast<long long>(kMaxFileBytes));
  std::optional<std::string> path = Unescape(w.rest);
  if (!kind || !size || !path || path->empty()) return Fail("corrupt file line");
  if (r_.files.size() >= kMaxFiles) return Fail("too many files");
  for (const RecordedFile& f : r_.files)
    if (f.path == *path) return Fail("the file " + Escape(*path) + " twice");
  if (*kind == Files::Kind::kOther && *size != 0) return Fail("data for a file that is no plain one");
  RecordedFile& f = r_.files.emplace_back();
  f.path = *path;
  f.kind = *kind;
  f.bytes.reserve(static_cast<std::size_t>(*size));
  pendingBytes_ = static_cast<std::size_t>(*size);
  fileOpen_ = true;
  return true;
}

template <class T>
bool Parser::After(std::vector<Reading<T>>& list, std::string_view field, uint64_t& call) {
  std::optional<unsigned long long> n = Unsigned(field);
  if (!n || (!list.empty() && *n <= list.back().call)) return Fail("call numbers out of order");
  call = *n;
  return true;
}

bool Parser::Event(std::string_view tag, std::string_view line) {
  if (tag != "r") lastSpanRow_ = -1;
  if (tag == "w") {
    if (line != "w") return Fail("corrupt wait");
    ++r_.waits;
    return true;
  }
  if (tag == "t") {
    std::optional<Words> w = Split(line, 2, false);
    uint64_t call = 0;
    if (!w || !After(r_.now, w->fields[0], call)) return error_.empty() ? Fail("corrupt time") : false;
    std::optional<long long> ms = Number(w->fields[1], 0, kMaxTime);
    if (!ms || (!r_.now.empty() && *ms < r_.now.back().value)) return Fail("the clock goes back");
    r_.now.push_back({call, *ms});
    return true;
  }
  if (tag == "c") {
    std::optional<Words> w = Split(line, 5, false);
    uint64_t call = 0;
    if (!w || !After(r_.clock, w->fields[0], call)) return error_.empty() ? Fail("corrupt clock") : false;
    auto h = Number(w->fields[1], 0, 23), m = Number(w->fields[2], 0, 59), s = Number(w->fields[3], 0, 59),
         ms = Number(w->fields[4], 0, 999);
    if (!h || !m || !s || !ms) return Fail("corrupt clock");
    r_.clock.push_back({call, ClockTime{static_cast<uint8_t>(*h), static_cast<uint8_t>(*m),
                                        static_cast<uint8_t>(*s), static_cast<uint16_t>(*ms)}});
    return true;
  }
  if (tag == "k") {
    std::optional<Words> w = Split(line, 5, false);
    if (!w) return Fail("corrupt key");
    std::optional<unsigned long long> poll = Unsigned(w->fields[0]);
    auto time = Number(w->fields[1], 0, kMaxTime), scan = Number(w->fields[2], 0, 255),
         ch = Number(w->fields[3], -1, 255);
    if (!poll || !time || !scan || !ch || (w->fields[4] != "a" && w->fields[4] != "p"))
      return Fail("corrupt key");
    if (!r_.keys.empty() && *poll < r_.keys.back().poll) return Fail("keys out of order");
    r_.keys.push_back({*poll, KeyAction{*time, static_cast<uint8_t>(*scan), static_cast<int>(*ch),
                                        w->fields[4] == "a"}});
    return true;
  }
  if (tag == "x") {
    std::optional<Words> w = Split(line, 1, false);
    std::optional<unsigned long long> call = w ? Unsigned(w->fields[0]) : std::nullopt;
    if (!call || r_.closeAt) return Fail("corrupt close");
    r_.closeAt = *call;
    return true;
  }
  if (tag == "o") {
    std::optional<Words> w = Split(line, 2, true);
    std::optional<unsigned long long> call = w ? Unsigned(w->fields[0]) : std::nullopt;
    std::optional<Files::Replaced> outcome = w ? OutcomeNamed(w->fields[1]) : std::nullopt;
    std::optional<std::string> reason = w ? Unescape(w->rest) : std::nullopt;
    if (!call || !outcome || !reason) return Fail("corrupt file write");
    if (!r_.replaced.empty() && *call <= r_.replaced.back().call) return Fail("call numbers out of order");
    r_.replaced.push_back({*call, *outcome, *reason});
    return true;
  }
  if (tag == "f") {
    std::optional<Words> w = Split(line, 4, false);
    return w ? Frame(*w) : Fail("corrupt frame");
  }
  if (tag == "r") {
    std::optional<Words> w = Split(line, 2, true);
    return w ? Span(*w) : Fail("corrupt row");
  }
  if (tag == "e") {
    std::optional<Words> w = Split(line, 1, true);
    std::optional<long long> code = w ? Number(w->fields[0], 0, 255) : std::nullopt;
    std::optional<std::string> report = w ? Unescape(w->rest) : std::nullopt;
    if (!code || !report) return Fail("corrupt exit");
    r_.exit = RecordedExit{static_cast<int>(*code), *report};
    return true;
  }
  return Fail("unknown event '" + Escape(tag.substr(0, 20)) + "'");
}

bool Parser::Frame(const Words& w) {
  std::optional<unsigned long long> present = Unsigned(w.fields[0]);
  std::optional<uint64_t> hash = Hex64(w.fields[1]);
  std::optional<long long> columns = Number(w.fields[2], 40, 80);
  if (!present || !hash || !columns || (*columns != 40 && *columns != 80)) return Fail("corrupt frame");
  if (!r_.frames.empty() && *present <= r_.frames.back().present) return Fail("frames out of order");
  RecordedFrame f{*present, *hash, static_cast<int>(*columns), false, 1, 1, r_.spans.size(), 0};
  std::string_view cursor = w.fields[3];
  if (cursor != "-") {
    std::size_t comma = cursor.find(',');
    std::optional<long long> col = Number(cursor.substr(0, comma), 1, f.columns);
    std::optional<long long> row =
        comma == std::string_view::npos ? std::nullopt : Number(cursor.substr(comma + 1), 1, Screen::kRows);
    if (!col || !row) return Fail("corrupt cursor");
    f.cursorOn = true;
    f.cursorColumn = static_cast<int>(*col);
    f.cursorRow = static_cast<int>(*row);
  }
  r_.frames.push_back(f);
  lastSpanRow_ = 0;
  return true;
}

bool Parser::Span(const Words& w) {
  if (lastSpanRow_ < 0 || r_.frames.empty()) return Fail("a row outside a frame");
  RecordedFrame& f = r_.frames.back();
  std::optional<long long> row = Number(w.fields[0], 1, Screen::kRows);
  std::optional<long long> col = Number(w.fields[1], 1, f.columns);
  if (!row || !col || *row <= lastSpanRow_) return Fail("corrupt row");
  const std::size_t first = r_.cells.size();
  if (!DecodeCells(w.rest, r_.cells) || r_.cells.size() == first ||
      *col - 1 + static_cast<long long>(r_.cells.size() - first) > f.columns)
    return Fail("corrupt row cells");
  r_.spans.push_back({static_cast<int>(*row), static_cast<int>(*col), first, r_.cells.size() - first});
  ++f.count;
  lastSpanRow_ = static_cast<int>(*row);
  return true;
}

bool Parser::Finish() {
  if (number_ < 3) return Fail("the recording stops in its header");
  if (pendingBytes_ > 0) return Fail("the recording stops inside the data of " + Escape(r_.files.back().path));
  if (!started_) return Fail("the recording stops in its header");
  if (last_ != "start" && last_ != "w" && last_ != "e")
    return Fail("the recording stops between two waits");
  return true;
}

}  // namespace

Frame Recording::FrameAt(std::size_t i) const {
  record::Frame shown;
  for (std::size_t j = 0; j <= i && j < frames.size(); ++j) {
    const RecordedFrame& f = frames[j];
    if (f.columns != shown.columns) shown.Reset(f.columns);
    shown.cursorOn = f.cursorOn;
    shown.cursorColumn = f.cursorColumn;
    shown.cursorRow = f.cursorRow;
    for (std::size_t s = f.first; s < f.first + f.count; ++s) {
      const RowSpan& span = spans[s];
      for (std::size_t c = 0; c < span.count; ++c)
        shown.At(span.column + static_cast<int>(c), span.row) = cells[span.first + c];
    }
  }
  return shown;
}

std::optional<Recording> ParseRecording(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxRecordingBytes) {
    error = "too large for a recording (over " + std::to_string(kMaxRecordingBytes >> 20) + " MiB)";
    return std::nullopt;
  }
  Recording r;
  Parser parser(r);
  std::size_t number = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    ++number;
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) {
      error = "line " + std::to_string(number) + ": the recording stops in the middle of a line";
      return std::nullopt;
    }
    if (end - at > kMaxLineBytes) {
      error = "line " + std::to_string(number) + ": too long";
      return std::nullopt;
    }
    if (!parser.Line(bytes.substr(at, end - at))) {
      error = "line " + std::to_string(number) + ": " + parser.Error();
      return std::nullopt;
    }
    at = end + 1;
  }
  if (bytes.empty()) {
    error = "empty: not a Nebulox recording";
    return std::nullopt;
  }
  if (!parser.Finish()) {
    error = parser.Error();
    return std::nullopt;
  }
  return r;
}

std::optional<Recording> LoadRecording(const std::string& path, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = path + ": " + why;
    return std::nullopt;
  };
  DiskFiles disk;
  if (disk.KindOf(path) == Files::Kind::kMissing) return fail("no such file");
  if (disk.KindOf(path) != Files::Kind::kPlain) return fail("not a plain file");
  std::string reason;
  std::unique_ptr<FileReader> in = disk.Open(path, reason);
  if (!in) return fail(reason);
  std::string bytes;
  std::error_code ec;
  if (std::uintmax_t size = std::filesystem::file_size(path, ec); !ec)
    bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxRecordingBytes + 1)));
  if (!ReadUpTo(*in, kMaxRecordingBytes, bytes))
    return fail("too large for a recording (over " + std::to_string(kMaxRecordingBytes >> 20) + " MiB)");
  if (!in->Error().empty()) return fail(in->Error());
  std::optional<Recording> r = ParseRecording(bytes, error);
  if (!r) error = path + ": " + error;
  return r;
}

}  // namespace record
