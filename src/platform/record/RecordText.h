// How a recording writes bytes and screen cells on its text lines, and reads them back.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Files.h"
#include "console/Screen.h"

namespace record {

// Any bytes as the last word of a line: printable ASCII and blanks as they are, but for '%' and
// a blank at the end; every other byte (line ends, tabs, CP437 or UTF-8 letters) as %XX.
std::string Escape(std::string_view bytes);
// The bytes back; nothing when the text is no such word.
std::optional<std::string> Unescape(std::string_view text);

// Cells as the player reads them: each glyph as UTF-8, with "~FB" where the colours change
// (F the foreground 0-F, B the background 0-7, plus 8 when blinking), "~~" for a tilde, "~." for
// the code 0, which would otherwise read as a blank, and "~_" for a blank ending the text. The
// text starts with its colours.
std::string EncodeCells(const Cell* cells, std::size_t count);
// Appends the cells to `out`; false when the text is no such cells.
bool DecodeCells(std::string_view text, std::vector<Cell>& out);

// The words a recording names a file's kind and a rewrite's outcome with, and back.
const char* KindName(Files::Kind kind);
std::optional<Files::Kind> KindNamed(std::string_view name);
const char* OutcomeName(Files::Replaced outcome);
std::optional<Files::Replaced> OutcomeNamed(std::string_view name);

// A whole number in the range, written in decimal with nothing around it.
std::optional<long long> Number(std::string_view text, long long low, long long high);
std::optional<unsigned long long> Unsigned(std::string_view text);

}  // namespace record
