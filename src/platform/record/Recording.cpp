/*
 * Reads a recording from disk or memory into a Recording, and rebuilds the screen at a given frame
 * from it. LoadRecording reads the bytes, ParseRecording cuts them into lines and hands them in
 * order to a Parser, which fills the Recording in place and stops at the first line it refuses.
 * The parser goes through the first line, the header up to "start", then the events, with file
 * lines and their data allowed in both of the latter. Its Finish must follow the last line, as it
 * judges whether the recording ends at a fit place. Reasons are worded in the language the caller
 * gives.
 */
#include "platform/record/Recording.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "console/Text.h"
#include "platform/files/DiskFiles.h"
#include "platform/record/RecordText.h"

namespace record {

using catalogue::SayOutside;

namespace {

// The words of a line: the tag, `count` fields, and what is left as the last one (possibly
// empty) when `rest` is asked for.
struct Words {
  // All three are views into the line given to Split, valid only as long as its characters are.
  std::string_view tag;
  // Seven is the largest count asked for, by the "continues" line.
  std::array<std::string_view, 7> fields;
  std::string_view rest;
};

// Fields are parted by exactly one blank, so two in a row make an empty field, which is refused.
// "x 5" with a count of 1 passes, while "x 5 " fails unless a rest is asked for.
std::optional<Words> Split(std::string_view line, std::size_t count, bool rest) {
  Words w;
  std::size_t sp = line.find(' ');
  w.tag = line.substr(0, sp);
  std::string_view tail = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
  // Tells a line that ends after its word from one with a blank after it, though the tail is empty
  // in both.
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
    // Blanks inside the rest are kept, so cells, paths and reasons may hold them.
    w.rest = tail;
  } else if (more) {
    return std::nullopt;
  }
  return w;
}

// Exactly sixteen lower-case digits, which fill the 64 bits without loss; the upper-case digits of
// the escapes are refused here.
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

// Holds where the reading stands between lines. It is meant for one recording: after a refusal its
// state and the Recording are left half filled, and the caller must drop both.
class Parser {
 public:
  Parser(Recording& r, catalogue::Language language) : r_(r), language_(language) {}

  // One line (without its end); false and the reason in error_ when it is not one.
  bool Line(std::string_view line);
  // To be called once every line has been accepted; it checks what no single line can show.
  bool Finish();
  const std::string& Error() const { return error_; }

 private:
  // Always false, so a check can refuse the line and leave the method in one statement.
  bool Fail(catalogue::MarkedText why, std::initializer_list<std::string_view> values = {}) {
    error_ = catalogue::SayOutside(language_, why, values);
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
  catalogue::Language language_;  // of the reasons
  std::string error_;
  // Lines seen, the current one included: the first is 1, and the version and the seed are
  // recognised by their place, 2 and 3.
  std::size_t number_ = 0;
  bool started_ = false;
  // Set by the first language line, so that a second is refused.
  bool languageRead_ = false;
  int format_ = kFormat;
  // A view into the recording's bytes, so these must stay in place until Finish has run.
  std::string_view last_;         // the tag of the last line
  std::size_t pendingBytes_ = 0;  // data the last file line still promises
  bool fileOpen_ = false;         // its errors may follow
  // The last row given for the current frame: 0 right after its line, -1 once another event has
  // closed it.
  int lastSpanRow_ = 0;
};

// The order of the tests matters: promised file data is taken before any tag is looked at, then
// the errors of the file just read, and only then the lines that stand by themselves.
bool Parser::Line(std::string_view line) {
  ++number_;
  if (number_ == 1) {
    if (line == std::string(kMagic) + " " + std::to_string(kFormat)) return true;
    if (line == std::string(kMagic) + " " + std::to_string(kContinuedFormat)) {
      format_ = kContinuedFormat;
      return true;
    }
    // Tested before the unknown format, which would otherwise be the answer for a file whose line
    // ends were changed on the way.
    if (line.starts_with(kMagic) && line.ends_with('\r'))
      return Fail(Tr(
          "free",
          "ses fins de ligne ont été changées en CR LF (un enregistrement se copie tel quel, octet pour octet)"_cp));
    // Right beginning, other format: at most 20 characters of what follows are shown, escaped.
    if (line.starts_with(std::string(kMagic) + " "))
      return Fail(
          Tr("free",
             "le format d'enregistrement %1$s est inconnu de cette version, qui joue les formats %2$s et %3$s"_cp),
          {Escape(line.substr(kMagic.size() + 1, 20)), std::to_string(kFormat),
           std::to_string(kContinuedFormat)});
    return Fail(Tr("free", "ce n'est pas un enregistrement de Nebulox"_cp));
  }
  // With 100 bytes promised, a line of 60 leaves 40, and the next may bring 40 at most. An empty
  // line of data is refused, so each one brings the end nearer.
  if (pendingBytes_ > 0) {
    std::optional<Words> w = Split(line, 0, true);
    if (!w || w->tag != "d")
      return Fail(Tr("free", "les données de %s s'arrêtent trop tôt"_cp),
                  {Escape(r_.files.back().path)});
    std::optional<std::string> bytes = Unescape(w->rest);
    if (!bytes || bytes->empty() || bytes->size() > pendingBytes_)
      return Fail(Tr("free", "données de fichier corrompues"_cp));
    r_.files.back().bytes += *bytes;
    pendingBytes_ -= bytes->size();
    last_ = "d";
    return true;
  }
  std::optional<Words> w = Split(line, 0, true);
  if (!w) return Fail(Tr("free", "ligne corrompue"_cp));
  // These follow the file's data, since lines are taken as data until the promised size is
  // reached.
  bool errorLine = w->tag == "open-error" || w->tag == "read-error";
  if (errorLine) {
    if (!fileOpen_) return Fail(Tr("free", "%s sans son fichier"_cp), {w->tag});
    std::optional<std::string> reason = Unescape(w->rest);
    if (!reason) return Fail(Tr("free", "raison corrompue"_cp));
    RecordedFile& f = r_.files.back();
    if (w->tag == "open-error") {
      // A file that could not be opened has neither data nor a read error. openError counts as set
      // even with an empty reason; readError does not.
      if (f.openError || !f.readError.empty() || !f.bytes.empty())
        return Fail(Tr("free", "open-error mal placé"_cp));
      f.openError = *reason;
    } else {
      // A read error may follow data, the part read before it.
      if (!f.readError.empty() || f.openError) return Fail(Tr("free", "read-error mal placé"_cp));
      f.readError = *reason;
    }
    last_ = w->tag;
    return true;
  }
  // Any other line ends the time when errors may follow. This holds for "e" too, so an error line
  // after the end is also refused.
  fileOpen_ = false;
  if (last_ == "e") return Fail(Tr("free", "des événements après la fin"_cp));
  // Taken before the choice between header and events, because a file is recorded at its first
  // look, which may come during play.
  if (w->tag == "file") {
    std::optional<Words> fw = Split(line, 2, true);
    if (!fw) return Fail(Tr("free", "ligne de fichier corrompue"_cp));
    last_ = "file";
    return FileLine(*fw);
  }
  bool ok = started_ ? Event(w->tag, line) : Header(line);
  if (ok) last_ = w->tag == "start" ? std::string_view("start") : w->tag;
  return ok;
}

bool Parser::Header(std::string_view line) {
  std::optional<Words> w = Split(line, 0, true);
  // The version and the seed have fixed places; the lines after them are known by their tags.
  if (number_ == 2) {
    if (w->tag != "game" || w->rest.empty()) return Fail(Tr("free", "la version du jeu manque"_cp));
    std::optional<std::string> game = Unescape(w->rest);
    // Printed as it is when it differs from this build's: plain characters only.
    if (!game || game->size() > 64 ||
        game->find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-+_") != std::string::npos)
      return Fail(Tr("free", "version du jeu corrompue"_cp));
    r_.game = *game;
    return true;
  }
  if (number_ == 3) {
    std::optional<Words> sw = Split(line, 1, false);
    std::optional<unsigned long long> seed = sw ? Unsigned(sw->fields[0]) : std::nullopt;
    if (!sw || sw->tag != "seed" || !seed) return Fail(Tr("free", "la graine manque"_cp));
    r_.seed = *seed;
    return true;
  }
  if (w->tag == "continues") {
    // The number of the game, then how many calls of each kind came before it. The line is taken
    // once, and only in the continued format.
    std::optional<Words> cw = Split(line, 7, false);
    if (format_ != kContinuedFormat || r_.continues || !cw)
      return Fail(Tr("free", "ligne continues corrompue"_cp));
    // The first element creates the value the others point into. This works because a braced list
    // is evaluated from left to right.
    uint64_t* into[] = {&r_.continues.emplace().game, &r_.continues->rewrites,
                        &r_.continues->nows,          &r_.continues->clocks,
                        &r_.continues->polls,         &r_.continues->closes,
                        &r_.continues->presents};
    for (std::size_t i = 0; i < 7; ++i) {
      std::optional<unsigned long long> n = Unsigned(cw->fields[i]);
      if (!n) return Fail(Tr("free", "ligne continues corrompue"_cp));
      *into[i] = *n;
    }
    // A game that continues a run is its second at the earliest.
    if (r_.continues->game < 2) return Fail(Tr("free", "ligne continues corrompue"_cp));
    return true;
  }
  if (w->tag == "carry") {
    std::optional<std::string> text = Unescape(w->rest);
    // A carried line must come after the "continues" line, and at most 4096 are kept.
    if (!r_.continues || !text || r_.carried.size() >= 4096)
      return Fail(Tr("free", "ligne carry corrompue"_cp));
    r_.carried.push_back(*text);
    return true;
  }
  if (w->tag == "start") {
    // An empty rest does not rule out "start " with a blank at its end; the comparison does.
    if (!w->rest.empty() || line != "start") return Fail(Tr("free", "début corrompu"_cp));
    // A file in the continued format must have said where it goes on from before play starts.
    if (format_ == kContinuedFormat && !r_.continues)
      return Fail(Tr("free", "la partie qu'il continue manque"_cp));
    started_ = true;
    return true;
  }
  if (w->tag == "search-path") {
    std::optional<std::string> path = Unescape(w->rest);
    // An empty search path is accepted and differs from a missing line, while an empty data
    // directory is refused below.
    if (r_.searchPath || !path) return Fail(Tr("free", "search-path corrompu"_cp));
    r_.searchPath = *path;
    return true;
  }
  if (w->tag == "data-dir") {
    std::optional<std::string> dir = Unescape(w->rest);
    if (!dir || dir->empty() || r_.dataDirectories.size() >= kMaxFiles)
      return Fail(Tr("free", "data-dir corrompu"_cp));
    r_.dataDirectories.push_back(*dir);
    return true;
  }
  if (w->tag == "language") {
    std::optional<std::string> code = Unescape(w->rest);
    // A code as a catalogue's file is named: "en", "pt_BR".
    if (languageRead_ || !code || code->empty() || code->size() > 16 ||
        code->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") !=
            std::string::npos)
      return Fail(Tr("free", "langue corrompue"_cp));
    languageRead_ = true;
    r_.language = *code;
    return true;
  }
  return Fail(Tr("free", "ligne inconnue avant le début : « %s »"_cp),
              {Escape(w->tag.substr(0, 20))});
}

bool Parser::FileLine(const Words& w) {
  // The first three lines have fixed meanings, and a file line may take the place of none of them.
  if (number_ <= 3) return Fail(Tr("free", "un fichier avant la graine"_cp));
  std::optional<Files::Kind> kind = KindNamed(w.fields[0]);
  std::optional<long long> size = Number(w.fields[1], 0, static_cast<long long>(kMaxFileBytes));
  std::optional<std::string> path = Unescape(w.rest);
  if (!kind || !size || !path || path->empty())
    return Fail(Tr("free", "ligne de fichier corrompue"_cp));
  if (r_.files.size() >= kMaxFiles) return Fail(Tr("free", "trop de fichiers"_cp));
  // A second file at the same path would replace the first when ReplayFiles keeps them, and the
  // first would be lost.
  for (const RecordedFile& f : r_.files)
    if (f.path == *path) return Fail(Tr("free", "le fichier %s deux fois"_cp), {Escape(*path)});
  // Taken does not open such a file, so it has no data to give.
  if (*kind == Files::Kind::kOther && *size != 0)
    return Fail(Tr("free", "des données pour un fichier qui n'est pas un fichier ordinaire"_cp));
  RecordedFile& f = r_.files.emplace_back();
  f.path = *path;
  f.kind = *kind;
  // The size was checked against kMaxFileBytes above, so a false one cannot ask for more memory
  // than that.
  f.bytes.reserve(static_cast<std::size_t>(*size));
  // From here the next lines must be data until this many bytes have come; with a size of 0 the
  // next line is read as usual.
  pendingBytes_ = static_cast<std::size_t>(*size);
  fileOpen_ = true;
  return true;
}

// Call numbers must rise but may leave gaps: 7 may follow 3, another 7 may not. The number is
// given back in call, and the caller adds the reading once its value is checked too.
template <class T>
bool Parser::After(std::vector<Reading<T>>& list, std::string_view field, uint64_t& call) {
  std::optional<unsigned long long> n = Unsigned(field);
  if (!n || (!list.empty() && *n <= list.back().call))
    return Fail(Tr("free", "numéros d'appel dans le désordre"_cp));
  call = *n;
  return true;
}

bool Parser::Event(std::string_view tag, std::string_view line) {
  // Rows belong to the frame line just before them, so any other event closes the frame.
  if (tag != "r") lastSpanRow_ = -1;
  if (tag == "w") {
    // The whole line is compared, so nothing may follow the tag.
    if (line != "w") return Fail(Tr("free", "attente corrompue"_cp));
    ++r_.waits;
    return true;
  }
  if (tag == "t") {
    std::optional<Words> w = Split(line, 2, false);
    uint64_t call = 0;
    if (!w || !After(r_.now, w->fields[0], call))
      return error_.empty() ? Fail(Tr("free", "temps corrompu"_cp)) : false;
    std::optional<long long> ms = Number(w->fields[1], 0, kMaxTime);
    // Two readings may be equal, but a later one may not be smaller.
    if (!ms || (!r_.now.empty() && *ms < r_.now.back().value))
      return Fail(Tr("free", "l'horloge recule"_cp));
    r_.now.push_back({call, *ms});
    return true;
  }
  if (tag == "c") {
    std::optional<Words> w = Split(line, 5, false);
    uint64_t call = 0;
    if (!w || !After(r_.clock, w->fields[0], call))
      return error_.empty() ? Fail(Tr("free", "horloge corrompue"_cp)) : false;
    // The ranges also make the casts below exact: 59 fits in 8 bits and 999 in 16. Unlike the "t"
    // times, these may go back from one reading to the next.
    auto h = Number(w->fields[1], 0, 23), m = Number(w->fields[2], 0, 59),
         s = Number(w->fields[3], 0, 59), ms = Number(w->fields[4], 0, 999);
    if (!h || !m || !s || !ms) return Fail(Tr("free", "horloge corrompue"_cp));
    r_.clock.push_back({call, ClockTime{static_cast<uint8_t>(*h), static_cast<uint8_t>(*m),
                                        static_cast<uint8_t>(*s), static_cast<uint16_t>(*ms)}});
    return true;
  }
  if (tag == "k") {
    std::optional<Words> w = Split(line, 5, false);
    if (!w) return Fail(Tr("free", "touche corrompue"_cp));
    std::optional<unsigned long long> poll = Unsigned(w->fields[0]);
    auto time = Number(w->fields[1], 0, kMaxTime), scan = Number(w->fields[2], 0, 255),
         ch = Number(w->fields[3], -1, 255);
    if (!poll || !time || !scan || !ch || (w->fields[4] != "a" && w->fields[4] != "p"))
      return Fail(Tr("free", "touche corrompue"_cp));
    // Several keys may share one poll, so an equal number is accepted here, unlike for the calls.
    if (!r_.keys.empty() && *poll < r_.keys.back().poll)
      return Fail(Tr("free", "touches dans le désordre"_cp));
    r_.keys.push_back({*poll, KeyAction{*time, static_cast<uint8_t>(*scan), static_cast<int>(*ch),
                                        w->fields[4] == "a"}});
    return true;
  }
  if (tag == "x") {
    std::optional<Words> w = Split(line, 1, false);
    std::optional<unsigned long long> call = w ? Unsigned(w->fields[0]) : std::nullopt;
    // One closing at most in a recording.
    if (!call || r_.closeAt) return Fail(Tr("free", "fermeture corrompue"_cp));
    r_.closeAt = *call;
    return true;
  }
  if (tag == "o") {
    std::optional<Words> w = Split(line, 2, true);
    std::optional<unsigned long long> call = w ? Unsigned(w->fields[0]) : std::nullopt;
    std::optional<Files::Replaced> outcome = w ? OutcomeNamed(w->fields[1]) : std::nullopt;
    std::optional<std::string> reason = w ? Unescape(w->rest) : std::nullopt;
    if (!call || !outcome || !reason) return Fail(Tr("free", "écriture de fichier corrompue"_cp));
    // ReplayFiles::Commit finds an outcome by halving this list, which works only while the
    // numbers rise.
    if (!r_.replaced.empty() && *call <= r_.replaced.back().call)
      return Fail(Tr("free", "numéros d'appel dans le désordre"_cp));
    r_.replaced.push_back({*call, *outcome, *reason});
    return true;
  }
  if (tag == "f") {
    std::optional<Words> w = Split(line, 4, false);
    return w ? Frame(*w) : Fail(Tr("free", "image corrompue"_cp));
  }
  if (tag == "r") {
    // The cells are the rest of the line, as they may hold blanks of their own.
    std::optional<Words> w = Split(line, 2, true);
    return w ? Span(*w) : Fail(Tr("free", "rangée corrompue"_cp));
  }
  if (tag == "e") {
    std::optional<Words> w = Split(line, 1, true);
    // The report after the code may be empty, so "e 0" is a whole line.
    std::optional<long long> code = w ? Number(w->fields[0], 0, 255) : std::nullopt;
    std::optional<std::string> report = w ? Unescape(w->rest) : std::nullopt;
    if (!code || !report) return Fail(Tr("free", "sortie corrompue"_cp));
    r_.exit = RecordedExit{static_cast<int>(*code), *report};
    return true;
  }
  return Fail(Tr("free", "événement inconnu « %s »"_cp), {Escape(tag.substr(0, 20))});
}

// Adds a frame that has no rows yet. It records where its spans will start in the shared list, and
// Span raises the count as they come.
bool Parser::Frame(const Words& w) {
  std::optional<unsigned long long> present = Unsigned(w.fields[0]);
  std::optional<uint64_t> hash = Hex64(w.fields[1]);
  std::optional<long long> columns = Number(w.fields[2], 40, 80);
  // The range lets 41 to 79 through; only the two ends are widths of a screen.
  if (!present || !hash || !columns || (*columns != 40 && *columns != 80))
    return Fail(Tr("free", "image corrompue"_cp));
  if (!r_.frames.empty() && *present <= r_.frames.back().present)
    return Fail(Tr("free", "images dans le désordre"_cp));
  RecordedFrame f{*present, *hash, static_cast<int>(*columns), false, 1, 1, r_.spans.size(), 0};
  std::string_view cursor = w.fields[3];
  // A dash hides the cursor; "12,3" puts it in column 12 of row 3. Without a comma the row is
  // missing, and the line is refused.
  if (cursor != "-") {
    std::size_t comma = cursor.find(',');
    std::optional<long long> col = Number(cursor.substr(0, comma), 1, f.columns);
    std::optional<long long> row = comma == std::string_view::npos
                                       ? std::nullopt
                                       : Number(cursor.substr(comma + 1), 1, Screen::kRows);
    if (!col || !row) return Fail(Tr("free", "curseur corrompu"_cp));
    f.cursorOn = true;
    f.cursorColumn = static_cast<int>(*col);
    f.cursorRow = static_cast<int>(*row);
  }
  r_.frames.push_back(f);
  // Opens the frame to rows: row 1 is above 0 and passes.
  lastSpanRow_ = 0;
  return true;
}

bool Parser::Span(const Words& w) {
  // Before any frame the row mark is still 0, so the list of frames is tested as well.
  if (lastSpanRow_ < 0 || r_.frames.empty())
    return Fail(Tr("free", "une rangée hors d'une image"_cp));
  RecordedFrame& f = r_.frames.back();
  std::optional<long long> row = Number(w.fields[0], 1, Screen::kRows);
  std::optional<long long> col = Number(w.fields[1], 1, f.columns);
  // Rows must go down the screen, so a frame has at most one span in each.
  if (!row || !col || *row <= lastSpanRow_) return Fail(Tr("free", "rangée corrompue"_cp));
  // DecodeCells appends to the list all frames share, so the size before it marks where this
  // span's cells start.
  const std::size_t first = r_.cells.size();
  if (!DecodeCells(w.rest, r_.cells) || r_.cells.size() == first ||
      *col - 1 + static_cast<long long>(r_.cells.size() - first) > f.columns)
    return Fail(Tr("free", "cellules de rangée corrompues"_cp));
  r_.spans.push_back(
      {static_cast<int>(*row), static_cast<int>(*col), first, r_.cells.size() - first});
  // Spans are added to the last frame only, so those of one frame lie side by side and a first
  // index and a count describe them.
  ++f.count;
  lastSpanRow_ = static_cast<int>(*row);
  return true;
}

bool Parser::Finish() {
  if (number_ < 3) return Fail(Tr("free", "l'enregistrement s'arrête dans son en-tête"_cp));
  // Asked before the test of the start, since missing data can be named more exactly, by its file.
  if (pendingBytes_ > 0)
    return Fail(Tr("free", "l'enregistrement s'arrête dans les données de %s"_cp),
                {Escape(r_.files.back().path)});
  if (!started_) return Fail(Tr("free", "l'enregistrement s'arrête dans son en-tête"_cp));
  // A recording without an "e" line is accepted if it stops right after a wait or the start. One
  // that stops after a key or a row is not, as its last step may be incomplete.
  if (last_ != "start" && last_ != "w" && last_ != "e")
    return Fail(Tr("free", "l'enregistrement s'arrête entre deux attentes"_cp));
  return true;
}

}  // namespace

// A frame holds only some rows, so the screen is built by applying each one from the first up to
// i. An i past the end gives the last screen, and the cost grows with i.
Frame Recording::FrameAt(std::size_t i) const {
  record::Frame shown;
  for (std::size_t j = 0; j <= i && j < frames.size(); ++j) {
    const RecordedFrame& f = frames[j];
    // A new width starts the screen over before the frame's spans are laid on it.
    if (f.columns != shown.columns) shown.Reset(f.columns);
    // The cursor is given whole with each frame and does not build on the one before.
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

namespace {

std::string TooLarge(catalogue::Language language) {
  // A shift by 20 turns bytes into Mio: 1048576 bytes give 1.
  return SayOutside(language, Tr("free", "trop grand pour un enregistrement (plus de %s Mio)"_cp),
                    {std::to_string(kMaxRecordingBytes >> 20)});
}

}  // namespace

std::optional<Recording> ParseRecording(std::string_view bytes, std::string& error,
                                        catalogue::Language language) {
  if (bytes.size() > kMaxRecordingBytes) {
    error = TooLarge(language);
    return std::nullopt;
  }
  Recording r;
  Parser parser(r, language);
  std::size_t number = 0;
  // Puts the line's number before the reason and returns the empty result, so the loop can leave
  // with it at once.
  auto atLine = [&](const std::string& why) {
    error = SayOutside(language, Tr("free", "ligne %1$s : %2$s"_cp), {std::to_string(number), why});
    return std::nullopt;
  };
  for (std::size_t at = 0; at < bytes.size();) {
    ++number;
    std::size_t end = bytes.find('\n', at);
    // The last line needs its line end too; without one it may have been cut short.
    if (end == std::string_view::npos)
      return atLine(
          SayOutside(language, Tr("free", "l'enregistrement s'arrête au milieu d'une ligne"_cp)));
    // The length counts the bytes before the line end.
    if (end - at > kMaxLineBytes) return atLine(SayOutside(language, Tr("free", "trop longue"_cp)));
    if (!parser.Line(bytes.substr(at, end - at))) return atLine(parser.Error());
    at = end + 1;
  }
  // No line was read, so Finish would blame the header; an empty file gets a reason of its own.
  if (bytes.empty()) {
    error = SayOutside(language, Tr("free", "vide : ce n'est pas un enregistrement de Nebulox"_cp));
    return std::nullopt;
  }
  if (!parser.Finish()) {
    // No line number here: the fault is in how the recording ends.
    error = parser.Error();
    return std::nullopt;
  }
  return r;
}

std::optional<Recording> LoadRecording(const std::string& path, std::string& error,
                                       catalogue::Language language) {
  // Puts the path before each reason, those of the parser included.
  auto fail = [&](const std::string& why) {
    error = SayOutside(language, Tr("free", "%1$s : %2$s"_cp), {path, why});
    return std::nullopt;
  };
  DiskFiles disk;
  // Asked before the test for a plain file, so that a wrong path is told apart from a directory or
  // a device.
  if (disk.KindOf(path) == Files::Kind::kMissing)
    return fail(SayOutside(language, Tr("free", "fichier introuvable"_cp)));
  if (disk.KindOf(path) != Files::Kind::kPlain)
    return fail(SayOutside(language, Tr("free", "ce n'est pas un fichier ordinaire"_cp)));
  std::string reason;
  std::unique_ptr<FileReader> in = disk.Open(path, reason);
  if (!in) return fail(reason);
  std::string bytes;
  // Only saves growing the buffer. When stat fails the reading goes on without it, and the limit
  // on what is read is set by ReadUpTo, not by this size.
  if (struct stat st{}; stat(path.c_str(), &st) == 0 && st.st_size >= 0)
    bytes.reserve(static_cast<std::size_t>(
        std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size), kMaxRecordingBytes + 1)));
  if (!ReadUpTo(*in, kMaxRecordingBytes, bytes)) return fail(TooLarge(language));
  // Looked at before parsing, so a failed reading is not reported as a damaged recording.
  if (!in->Error().empty()) return fail(in->Error());
  std::optional<Recording> r = ParseRecording(bytes, error, language);
  // The reason passed is error itself, which fail also writes to; the full text is made before it
  // is assigned. The empty r is then returned.
  if (!r) fail(error);
  return r;
}

}  // namespace record
