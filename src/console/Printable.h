// Text from outside the game (a path, a reason held in a recording or a file) as it may be shown
// to a person: on a terminal, in a window's title or box, on the web page or on standard error.
#pragma once
#include <string>
#include <string_view>

namespace printable {

// The text as UTF-8 with nothing a terminal or a reader's eye would take for something else:
// no control character (C0 but the line end, DEL, C1), no bidirectional override, isolate or
// mark, no invisible format character; a tab becomes a space. Text that is not UTF-8 is taken
// as code page 437 and each byte shown as its glyph. With joinLines, line ends become spaces.
std::string Printable(std::string_view text, bool joinLines = false);

// A report of one or more lines, Printable, ending in exactly one line end.
std::string ReportLines(std::string_view report);

// Writes the report on standard error as ReportLines gives it.
void ToStderr(std::string_view report);

}  // namespace printable
