/*
 * Finds a text's translation and fills its placeholders. Say searches the catalogue, Pieces cuts a
 * pattern for Fill to join with its values, and SayOutside runs Say, Outside and Fill in that
 * order.
 */
#include "console/Catalogue.h"

#include "console/Cp437.h"

namespace catalogue {

std::string_view Code(Language language) {
  return language ? language->code : "fr";
}

std::string_view Say(Language language, MarkedText text) {
  if (!language) return text.french;
  // Entries are ordered by French text, then room, so the key needs no translation.
  const Entry key{text.room, text.french, {}};
  auto found = std::lower_bound(language->entries.begin(), language->entries.end(), key);
  if (found == language->entries.end() || found->french != text.french || found->room != text.room)
    return text.french;
  return found->translated;
}

std::vector<Piece> Pieces(std::string_view pattern, std::size_t values) {
  std::vector<Piece> pieces(1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      pieces.back().text += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      pieces.back().text += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    // Numbered placeholders advance the count too: in "%2$s %s" both take index 1.
    std::size_t index = next++;
    std::size_t n = 0;
    std::string_view rest = pattern.substr(j);
    if (ReadNumber(rest, n) && rest.starts_with('$')) {
      // "%0$s" wraps to a huge index, fails the range test below and stays as text.
      index = n - 1;
      j = pattern.size() - rest.size() + 1;
    }
    if (j < pattern.size() && pattern[j] == 's' && index < values) {
      pieces.push_back({{}, index});
      // A fresh text piece follows each placeholder, so back() is a text piece whenever characters
      // are appended.
      pieces.emplace_back();
      i = j;
    } else {
      pieces.back().text += pattern[i];  // not a placeholder this build fills: shown as written
    }
  }
  return pieces;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  for (const Piece& p : Pieces(pattern, values.size()))
    out += p.value == Piece::kText ? std::string_view(p.text) : values.begin()[p.value];
  return out;
}

std::string Outside(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    if (c == '\n')
      out += '\n';
    else
      cp437::AppendUtf8(out, cp437::kToUnicode[static_cast<unsigned char>(c)]);
  }
  return out;
}

std::string SayOutside(Language language, MarkedText text,
                       std::initializer_list<std::string_view> values) {
  // The pattern becomes UTF-8 before filling, so values go in unconverted and must already be
  // UTF-8. With no values Fill is skipped, and "%%" stays doubled.
  std::string line = Outside(Say(language, text));
  return values.size() == 0 ? line : Fill(line, values);
}

}  // namespace catalogue
