#include "console/Printable.h"

#include <cstdio>

#include "console/Cp437.h"

namespace printable {
namespace {

// Characters that steer a terminal, reorder or hide text, or end a line in disguise.
bool Hidden(char32_t u) {
  return u < 0x20 || (u >= 0x7F && u <= 0x9F) ||  // C0, DEL, C1
         u == 0x061C ||                           // Arabic letter mark
         u == 0x180E ||                           // Mongolian vowel separator
         (u >= 0x200B && u <= 0x200F) ||          // zero widths, left/right marks
         (u >= 0x2028 && u <= 0x202E) ||    // line and paragraph separators, embeddings, overrides
         (u >= 0x2060 && u <= 0x206F) ||    // word joiner, invisible operators, isolates
         u == 0xFEFF ||                     // zero-width no-break space
         (u >= 0xFFF9 && u <= 0xFFFB) ||    // interlinear annotations
         (u >= 0xD800 && u <= 0xDFFF) ||    // surrogates are no characters
         (u >= 0xE0000 && u <= 0xE007F) ||  // tags
         u > 0x10FFFF;
}

void Append(std::string& out, char32_t u, bool joinLines) {
  if (u == '\n')
    out += joinLines ? ' ' : '\n';
  else if (u == '\t')
    out += ' ';
  else if (!Hidden(u))
    cp437::AppendUtf8(out, u);
}

}  // namespace

std::string Printable(std::string_view text, bool joinLines) {
  std::string out;
  out.reserve(text.size());
  if (cp437::LooksLikeUtf8(text)) {
    // Decoded and written again, so an overlong form of a control character is caught too.
    for (std::size_t i = 0; i < text.size();) Append(out, cp437::DecodeUtf8(text, i), joinLines);
  } else {
    for (unsigned char b : text)
      Append(out, b < 0x80 ? char32_t{b} : cp437::kToUnicode[b], joinLines);
  }
  return out;
}

std::string ReportLines(std::string_view report) {
  std::string out = Printable(report);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out + '\n';
}

void ToStderr(std::string_view report) {
  std::fputs(ReportLines(report).c_str(), stderr);
}

}  // namespace printable
