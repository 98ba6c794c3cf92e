// The game's texts in other languages: French is written in the code, each translation is a
// catalogue compiled from po/<code>.po at build time, looked up by the French text and its room.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Where a text stands on screen, written as the catalogue entry's context so the translator sees
// it: "col N" (one line of at most N columns), "col =N" (exactly N: a field whose blanks count),
// "col N centred", "lines KxN" (at most K lines of at most N columns), "lines N" (lines of at most
// N), "free" (a line of no fixed width, such as standard error). A trailing " %=W" counts each
// placeholder (%s, %1$s) as W columns, its widest value; " %=W1,W2,..." counts the Nth as WN.
struct Room {
  enum Shape { kBad, kFree, kColumns, kExactly, kLines } shape = kBad;
  std::size_t width = 0;
  std::size_t lines = 0;  // 0: any number
  std::array<std::size_t, 9> placeholders{};
  std::size_t counted = 0;  // widths given; the last counts for any placeholder after them
  constexpr std::size_t Placeholder(std::size_t index) const {
    return counted == 0 ? 0 : placeholders[std::min(index, counted - 1)];
  }
};

constexpr bool ReadNumber(std::string_view& s, std::size_t& n) {
  std::size_t i = 0;
  n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9')
    n = n * 10 + static_cast<std::size_t>(s[i++] - '0');
  s.remove_prefix(i);
  return i > 0;
}

constexpr bool Take(std::string_view& s, std::string_view word) {
  if (!s.starts_with(word)) return false;
  s.remove_prefix(word.size());
  return true;
}

constexpr Room ReadRoom(std::string_view s) {
  Room r;
  Room bad;
  if (std::size_t at = s.find(" %="); at != std::string_view::npos) {
    std::string_view w = s.substr(at + 3);
    do {
      if (r.counted == r.placeholders.size() || !ReadNumber(w, r.placeholders[r.counted++]))
        return bad;
    } while (Take(w, ","));
    if (!w.empty()) return bad;
    s = s.substr(0, at);
  }
  if (s == "free") {
    r.shape = Room::kFree;
    return r;
  }
  if (Take(s, "col ")) {
    r.shape = Take(s, "=") ? Room::kExactly : Room::kColumns;
    if (!ReadNumber(s, r.width)) return bad;
    if (r.shape == Room::kColumns) Take(s, " centred");
    r.lines = 1;
  } else if (Take(s, "lines ")) {
    r.shape = Room::kLines;
    if (!ReadNumber(s, r.width)) return bad;
    if (Take(s, "x")) {
      r.lines = r.width;
      if (!ReadNumber(s, r.width)) return bad;
    }
  }
  return s.empty() ? r : bad;
}

// Why the text (CP437, one byte a column) does not fit the room, or empty when it does.
constexpr std::string_view Misfit(const Room& room, std::string_view text) {
  if (room.shape == Room::kBad) return "the room is not one the game knows";
  if (room.shape == Room::kFree) return {};
  std::size_t lines = 0;
  std::size_t start = 0;
  std::size_t next = 0;  // the placeholder a plain %s stands for
  while (start < text.size() || lines == 0) {
    std::size_t end = start;  // (a loop: GCC cannot run string_view::find at compile time here)
    while (end < text.size() && text[end] != '\n') ++end;
    std::size_t width = 0;
    for (std::size_t i = start; i < end; ++i) {
      if (text[i] == '%' && i + 1 < end && text[i + 1] != '%') {
        std::string_view number = text.substr(i + 1, end - i - 1);
        std::size_t n = 0;
        std::size_t index =
            ReadNumber(number, n) && number.starts_with('$') && n > 0 ? n - 1 : next++;
        while (i < end && !(text[i] >= 'a' && text[i] <= 'z')) ++i;  // %s, %1$s, %d
        width += room.Placeholder(index);
      } else {
        if (text[i] == '%') ++i;
        ++width;
      }
    }
    ++lines;
    if (room.shape == Room::kExactly ? width != room.width : width > room.width)
      return room.shape == Room::kExactly ? "its width is not the room's"
                                          : "a line is wider than the room";
    start = end + 1;
  }
  if (room.lines != 0 && lines > room.lines) return "it has more lines than the room";
  return {};
}

// A text marked for translation: its room and its French text (CP437).
struct MarkedText {
  std::string_view room;
  std::string_view french;
};

// Marks a French text where it is written: Tr("col 12", "Détruit"_cp). The French must fit its
// room (else the build fails); xgettext finds the pair (keyword Tr:1c,2).
consteval MarkedText Tr(std::string_view room, std::string_view french) {
  if (!Misfit(ReadRoom(room), french).empty()) throw "the French text does not fit its room";
  return {room, french};
}

struct Entry {
  std::string_view room;
  std::string_view french;
  std::string_view translated;
  constexpr bool operator<(const Entry& o) const {
    return french != o.french ? french < o.french : room < o.room;
  }
};

// An entry the catalogue does not translate (its msgstr is empty or fuzzy), as the .po writes it.
struct Unfinished {
  std::string_view room;
  std::string_view msgid;
};

struct Catalogue {
  std::string_view code;                   // the file's name: "en" for po/en.po
  std::span<const Entry> entries;          // sorted
  std::span<const Unfinished> unfinished;  // left out of entries
};

template <std::size_t N>
constexpr std::array<Entry, N> Sorted(std::array<Entry, N> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Every catalogue the build compiled (po/*.po).
std::span<const Catalogue> Catalogues();

// A language: the catalogue of one, or nullptr for French, the language of the code.
using Language = const Catalogue*;

std::string_view Code(Language language);  // "fr", "en"

// The text in that language; the French when the catalogue has no entry for it.
std::string_view Say(Language language, MarkedText text);

// A pattern cut at its placeholders: the text between them, and which value (from 0) each one
// takes (%s the next, %N$s the Nth); %% is '%', and a placeholder with no value is text.
struct Piece {
  std::string text;
  std::size_t value = kText;
  static constexpr std::size_t kText = static_cast<std::size_t>(-1);
};
std::vector<Piece> Pieces(std::string_view pattern, std::size_t values);

// The text with its placeholders filled: %s takes the next value, %N$s the Nth, %% is '%'.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// A text said outside the game's screen (standard output or error): UTF-8, line ends kept.
std::string Outside(std::string_view cp437);

// A line of the program's own in that language, as UTF-8, its placeholders filled with values.
std::string SayOutside(Language language, MarkedText text,
                       std::initializer_list<std::string_view> values = {});

}  // namespace catalogue

using catalogue::Tr;
