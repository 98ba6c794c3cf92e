// The glyph table of a font as C++ source, for builds that carry their glyphs inside (the web
// page): reads the font with the game's own reader and writes the definition of WebFont().
//
//   nebulox_fonttable FONT OUT.cpp
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/render/FontFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nebulox_fonttable FONT OUT.cpp\n");
    return 2;
  }
  std::string error;
  std::optional<GlyphTable> font = ReadFontFile(argv[1], error);
  if (!font) {
    std::fprintf(stderr, "nebulox_fonttable: %s\n", error.c_str());
    return 1;
  }
  std::ostringstream out;
  out << "// Made by nebulox_fonttable from " << argv[1] << "; not to be edited.\n"
      << "#include \"platform/web/WebFont.h\"\n\n"
      << "const GlyphTable& WebFont() {\n"
      << "  static constexpr GlyphTable kFont = {{\n";
  for (const Glyph& g : *font) {
    out << "      {{";
    for (std::size_t i = 0; i < g.size(); ++i) out << (i ? ", " : "") << static_cast<int>(g[i]);
    out << "}},\n";
  }
  out << "  }};\n  return kFont;\n}\n";
  // Written whole or not at all, so a build stopped half-way leaves no broken source behind.
  const std::string path = argv[2], temp = path + ".tmp";
  std::ofstream file(temp, std::ios::binary);
  file << out.str();
  file.close();
  if (!file || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "nebulox_fonttable: cannot write %s\n", path.c_str());
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
