/*
 * Turns two frames into a plain text report: a title line, one line for each screen row with both
 * frames in it, then a sentence on the first difference. SideBySide lays out the lines and takes
 * each piece from the helpers, which only read the frames. Widths are counted in cells, not bytes,
 * because a character past ASCII takes several bytes in UTF-8.
 */
#include "platform/record/FrameReport.h"

#include <algorithm>

#include "console/Cp437.h"
#include "console/Text.h"

namespace record {

using catalogue::SayOutside;

namespace {

std::string Glyph(const Cell& c) {
  std::string s;
  cp437::AppendUtf8(s, cp437::kToUnicode[c.ch]);
  return s;
}

std::string RowText(const Frame& f, int row, int width) {
  std::string s;
  for (int c = 1; c <= width; ++c) s += c <= f.columns ? Glyph(f.At(c, row)) : " ";
  return s;
}

// A column that only one frame has counts as a difference without being read, so 40 columns
// against 80 marks each row.
bool RowsDiffer(const Frame& a, const Frame& b, int row) {
  for (int c = 1; c <= std::max(a.columns, b.columns); ++c)
    if (c > a.columns || c > b.columns || !(a.At(c, row) == b.At(c, row))) return true;
  return false;
}

// The side-by-side text shows characters alone, so colours and blinking are told here. The code
// separates characters that look the same, such as 32 and 255, the space and the no-break space of
// code page 437.
std::string Describe(catalogue::Language language, const Cell& c) {
  const std::string code = std::to_string(c.ch), fg = std::to_string(c.fg),
                    bg = std::to_string(c.bg);
  return c.blink
             ? SayOutside(language,
                          Tr("free", "« %1$s » (code %2$s, couleur %3$s sur %4$s, clignotant)"_cp),
                          {Glyph(c), code, fg, bg})
             : SayOutside(language, Tr("free", "« %1$s » (code %2$s, couleur %3$s sur %4$s)"_cp),
                          {Glyph(c), code, fg, bg});
}

std::string Cursor(catalogue::Language language, const Frame& f) {
  return f.cursorOn ? SayOutside(language, Tr("free", "en colonne %1$s, rangée %2$s"_cp),
                                 {std::to_string(f.cursorColumn), std::to_string(f.cursorRow)})
                    : SayOutside(language, Tr("free", "caché"_cp));
}

// The column counts are compared first, so one bound serves both frames in the cell loop. The last
// sentence is reached by elimination: a Frame holds no glyph shapes, so two equal frames would end
// there too.
std::string FirstDifference(catalogue::Language language, const Frame& recorded,
                            const Frame& replayed) {
  if (recorded.columns != replayed.columns)
    return SayOutside(language, Tr("free", "enregistré en %1$s colonnes, rejoué en %2$s"_cp),
                      {std::to_string(recorded.columns), std::to_string(replayed.columns)});
  for (int r = 1; r <= Frame::kRows; ++r)
    for (int c = 1; c <= recorded.columns; ++c)
      if (!(recorded.At(c, r) == replayed.At(c, r)))
        return SayOutside(
            language, Tr("free", "rangée %1$s, colonne %2$s : enregistré %3$s, rejoué %4$s"_cp),
            {std::to_string(r), std::to_string(c), Describe(language, recorded.At(c, r)),
             Describe(language, replayed.At(c, r))});
  if (recorded.cursorOn != replayed.cursorOn ||
      (recorded.cursorOn && (recorded.cursorColumn != replayed.cursorColumn ||
                             recorded.cursorRow != replayed.cursorRow)))
    return SayOutside(
        language, Tr("free", "les mêmes cellules ; le curseur : enregistré %1$s, rejoué %2$s"_cp),
        {Cursor(language, recorded), Cursor(language, replayed)});
  return SayOutside(
      language,
      Tr("free",
         "les mêmes cellules et le même curseur : les glyphes que le jeu a redéfinis diffèrent"_cp));
}

}  // namespace

std::string SideBySide(const Frame& recorded, const Frame& replayed, catalogue::Language language) {
  // The titles' widths in columns: one byte a column in the catalogue's code page.
  const std::string_view recordedTitle = catalogue::Say(language, Tr("free", "enregistré"_cp));
  const int titleWidth = static_cast<int>(recordedTitle.size());
  // Neither side is narrower than the title, so the padding below cannot go negative: 40 columns
  // and a title of 10 give 30 spaces.
  const int left = std::max(recorded.columns, titleWidth),
            right = std::max(replayed.columns, titleWidth);
  std::string out = "     " + catalogue::Outside(recordedTitle) +
                    std::string(static_cast<std::size_t>(left - titleWidth), ' ') + " | " +
                    SayOutside(language, Tr("free", "rejoué"_cp)) + "\n";
  for (int r = 1; r <= Frame::kRows; ++r) {
    std::string number = std::to_string(r);
    out += RowsDiffer(recorded, replayed, r) ? '*' : ' ';
    // Right-aligns the number in three characters: row 7 gets two spaces. The mark, the number and
    // one space fill the title line's five blanks.
    out.append(3 - number.size(), ' ');
    out += number;
    out += ' ';
    out += RowText(recorded, r, left) + " | " + RowText(replayed, r, right);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  out += SayOutside(language, Tr("free", "première différence : %s"_cp),
                    {FirstDifference(language, recorded, replayed)}) +
         "\n";
  return out;
}

}  // namespace record
