#include "platform/render/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Cp437.h"

namespace {

constexpr std::size_t kMaxFontBytes = 64u << 20;  // far above any real font
constexpr int kGlyphBytes = 16;

// Reads a whole file, gzip-compressed or not (zlib reads plain files as they are). Only a plain
// file is a font: a pipe or a device would never end. A file larger than any font is refused
// before a byte of it is read.
std::optional<std::string> ReadAll(const std::string& path, std::string& error) {
  // Without waiting for a writer, so that a pipe is seen for what it is before it is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    error = path + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": not a plain file";  // as a recording that is none is refused
    close(fd);
    return std::nullopt;
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > kMaxFontBytes) {
    error = path + ": too large to be a font (" + std::to_string(size >> 20) + " MB)";
    close(fd);
    return std::nullopt;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  gzFile file = gzdopen(fd, "rb");
  if (!file) {
    error = path + ": cannot be opened";
    close(fd);
    return std::nullopt;
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  for (;;) {
    int n = gzread(file, buffer, sizeof buffer);
    if (n < 0) {
      int code = 0;
      error = path + ": unreadable (" + gzerror(file, &code) + ")";
      gzclose(file);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    if (data.size() > kMaxFontBytes) {
      error = path + ": too large to be a font";
      gzclose(file);
      return std::nullopt;
    }
  }
  gzclose(file);
  return data;
}

uint32_t Le32(std::string_view d, std::size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = v << 8 | static_cast<uint8_t>(d[at + static_cast<std::size_t>(k)]);
  return v;
}

// The CP437 codes by their code points, for fonts that name their glyphs by code point (the
// 57 000 glyphs of a .hex font are each looked up here).
const std::array<std::pair<char32_t, int>, 256>& CodesByUnicode() {
  static const std::array<std::pair<char32_t, int>, 256> table = [] {
    std::array<std::pair<char32_t, int>, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<std::size_t>(c)] = {cp437::kToUnicode[static_cast<std::size_t>(c)], c};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// Fills the codes whose Unicode code point is u with glyph g, unless a glyph came first.
struct Filler {
  GlyphTable font{};
  std::array<bool, 256> filled{};
  int count = 0;  // codes filled
  static auto CodesOf(char32_t u) {
    const auto& table = CodesByUnicode();
    // The comparison looks at the code point alone, so the 0 in the key means nothing and the
    // range covers each code that shares the code point.
    return std::equal_range(table.begin(), table.end(), std::pair<char32_t, int>{u, 0},
                            [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // Lets a reader skip a glyph before decoding it.
  static bool Wants(char32_t u) {
    auto [first, last] = CodesOf(u);
    return first != last;
  }
  void Give(char32_t u, const Glyph& g) {
    auto [first, last] = CodesOf(u);
    for (auto it = first; it != last; ++it) {
      const auto c = static_cast<std::size_t>(it->second);
      // The first glyph wins, also when several entries name the same code point, and count rises
      // once per code.
      if (!filled[c]) {
        font[c] = g;
        filled[c] = true;
        ++count;
      }
    }
  }
  bool Complete() const { return count == 256; }
};

Glyph GlyphAt(std::string_view d, std::size_t at) {
  Glyph g{};
  for (int k = 0; k < kGlyphBytes; ++k)
    g[static_cast<std::size_t>(k)] = static_cast<uint8_t>(d[at + static_cast<std::size_t>(k)]);
  return g;
}

// A font without a Unicode table is in code page order.
std::optional<Filler> InCodeOrder(std::string_view d, std::size_t glyphs, std::size_t count,
                                  std::string& error) {
  if (count < 256) {
    error = "holds " + std::to_string(count) +
            " glyphs and no Unicode table, not the 256 of a code page";
    return std::nullopt;
  }
  Filler f;
  for (std::size_t c = 0; c < 256; ++c) f.font[c] = GlyphAt(d, glyphs + c * kGlyphBytes);
  f.filled.fill(true);
  f.count = 256;
  return f;
}

std::optional<Filler> ReadPsf1(std::string_view d, std::string& error) {
  const uint8_t mode = static_cast<uint8_t>(d[2]), height = static_cast<uint8_t>(d[3]);
  if (height != kGlyphBytes) {
    error = "its glyphs are 8 x " + std::to_string(height) + ", not 8 x 16";
    return std::nullopt;
  }
  const std::size_t count = (mode & 1) ? 512 : 256, glyphs = 4;
  std::size_t table = glyphs + count * kGlyphBytes;
  if (d.size() < table) {
    error = "truncated";
    return std::nullopt;
  }
  if (!(mode & 6)) return InCodeOrder(d, glyphs, count, error);
  // Per glyph: 16-bit code points, 0xFFFE before sequences (not used here), 0xFFFF at the end.
  Filler f;
  for (std::size_t i = 0; i < count && table + 1 < d.size(); ++i) {
    bool sequences = false;
    for (; table + 1 < d.size(); table += 2) {
      uint16_t u = static_cast<uint16_t>(static_cast<uint8_t>(d[table]) |
                                         static_cast<uint8_t>(d[table + 1]) << 8);
      if (u == 0xFFFF) break;
      if (u == 0xFFFE)
        sequences = true;
      else if (!sequences)
        f.Give(u, GlyphAt(d, glyphs + i * kGlyphBytes));
    }
    table += 2;
  }
  return f;
}

std::optional<Filler> ReadPsf2(std::string_view d, std::string& error) {
  if (d.size() < 32) {
    error = "truncated";
    return std::nullopt;
  }
  const uint64_t header = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16), bytes = Le32(d, 20),
                 height = Le32(d, 24), width = Le32(d, 28);
  if (width != 8 || height != kGlyphBytes) {
    error =
        "its glyphs are " + std::to_string(width) + " x " + std::to_string(height) + ", not 8 x 16";
    return std::nullopt;
  }
  if (bytes != kGlyphBytes) {
    error = "its header gives each glyph of 8 x 16 " + std::to_string(bytes) + " bytes, not 16";
    return std::nullopt;
  }
  if (header < 32 || count > 65536 || header + count * bytes > d.size()) {
    error = "truncated";
    return std::nullopt;
  }
  const std::size_t glyphs = header;
  if (!(flags & 1)) return InCodeOrder(d, glyphs, count, error);
  // Per glyph: UTF-8 characters, 0xFE before sequences (not used here), 0xFF at the end.
  Filler f;
  std::size_t at = glyphs + count * bytes;
  for (std::size_t i = 0; i < count && at < d.size(); ++i) {
    std::size_t end = d.find('\xFF', at);
    if (end == std::string_view::npos) end = d.size();
    std::string_view entry = d.substr(at, end - at);
    entry = entry.substr(0, std::min(entry.find('\xFE'), entry.size()));
    for (std::size_t k = 0; k < entry.size();)
      f.Give(cp437::DecodeUtf8(entry, k), GlyphAt(d, glyphs + i * bytes));
    at = end + 1;
  }
  return f;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Lines "CODEPOINT:GLYPH", the glyph as 32 hex digits (8 wide) or 64 (16 wide).
std::optional<Filler> ReadHex(std::string_view d, std::string& error) {
  Filler f;
  std::size_t number = 0;
  for (std::size_t at = 0; at < d.size();) {
    std::size_t end = std::min(d.find('\n', at), d.size());
    std::string_view line = d.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::size_t colon = line.find(':');
    std::string_view digits =
        colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    bool good = colon >= 1 && colon <= 6 && (digits.size() == 32 || digits.size() == 64) &&
                std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
                            [](char c) { return HexDigit(c) >= 0; }) &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!good) {
      error = "line " + std::to_string(number) + " is not a glyph of a .hex font";
      return std::nullopt;
    }
    char32_t u = 0;
    for (char c : line.substr(0, colon)) u = u << 4 | static_cast<char32_t>(HexDigit(c));
    if (!Filler::Wants(u)) continue;
    Glyph g{};
    const std::size_t perRow = digits.size() / 16;  // 2 digits for 8 pixels, 4 for 16
    for (std::size_t row = 0; row < 16; ++row) {
      unsigned bits = 0;
      for (std::size_t k = 0; k < perRow; ++k)
        bits = bits << 4 | static_cast<unsigned>(HexDigit(digits[row * perRow + k]));
      if (perRow == 4) {  // a wide glyph squeezed to 8 columns: a pixel lit where either half is
        unsigned narrow = 0;
        for (int px = 0; px < 8; ++px)
          if (bits & (3u << (14 - 2 * px))) narrow |= 0x80u >> px;
        bits = narrow;
      }
      g[row] = static_cast<uint8_t>(bits);
    }
    f.Give(u, g);
    if (f.Complete()) break;  // the rest of the 57 000 glyphs of a full Unifont are not for us
  }
  return f;
}

// The glyphs of a font file, and which codes it has one for.
std::optional<Filler> ReadGlyphs(const std::string& path, std::string& error) {
  std::optional<std::string> data = ReadAll(path, error);
  if (!data) return std::nullopt;
  std::string_view d = *data;
  std::optional<Filler> font;
  std::string why;
  if (d.size() >= 4 && d.substr(0, 4) == "\x72\xB5\x4A\x86")
    font = ReadPsf2(d, why);
  else if (d.size() >= 4 && d.substr(0, 2) == "\x36\x04")
    font = ReadPsf1(d, why);
  else if (d.find(':') != std::string_view::npos && d.find(':') <= 6)
    font = ReadHex(d, why);
  else
    why = "not a PSF or .hex font";
  // A font whose letters are blank is no text font (or not made for code page 437).
  if (font && std::all_of(font->font['A'].begin(), font->font['A'].end(),
                          [](uint8_t b) { return b == 0; })) {
    font.reset();
    why = "has no glyph for the letter A";
  }
  if (!font) error = path + ": " + why;
  return font;
}

// The package to name when a font is missing: the first of those looked for, else the usual one.
std::string PackageToInstall(std::span<const InstalledFont> fonts) {
  return fonts.empty() ? kInstalledFonts[0].package : fonts.front().package;
}

}  // namespace

std::optional<GlyphTable> ReadFontFile(const std::string& path, std::string& error) {
  std::optional<Filler> font = ReadGlyphs(path, error);
  if (!font) return std::nullopt;
  // Codes the font has no glyph for stay blank, and the caller is not told; ReadScreenFont is the
  // one that counts them.
  return font->font;
}

std::optional<GlyphTable> ReadScreenFont(const std::string& path, std::string& error,
                                         std::string& note, std::span<const InstalledFont> fonts) {
  note.clear();
  if (path.empty()) return ReadInstalledFont(error, fonts);
  std::optional<Filler> font = ReadGlyphs(path, error);
  if (!font) return std::nullopt;
  if (font->Complete()) return font->font;
  const std::string lacks = path + ": has no glyph for " + std::to_string(256 - font->count) +
                            " of the 256 characters of code page 437";
  for (const InstalledFont& f : fonts) {
    std::string why;
    std::optional<Filler> fill = ReadGlyphs(f.path, why);
    if (!fill) continue;
    for (std::size_t c = 0; c < 256; ++c)
      if (!font->filled[c]) font->font[c] = fill->font[c];
    note = lacks + "; they are drawn with the glyphs of " + f.path;
    return font->font;
  }
  error = lacks + "; install the Debian package " + PackageToInstall(fonts) +
          " to draw them with its glyphs, or give a font that has them all";
  return std::nullopt;
}

std::optional<GlyphTable> ReadInstalledFont(std::string& error,
                                            std::span<const InstalledFont> fonts) {
  std::string broken;
  std::string looked;
  for (const InstalledFont& f : fonts) {
    looked += looked.empty() ? f.path : std::string(", ") + f.path;
    gzFile probe = gzopen(f.path, "rb");
    if (!probe) continue;
    gzclose(probe);
    std::string why;
    if (std::optional<GlyphTable> font = ReadFontFile(f.path, why)) return font;
    if (broken.empty()) broken = why + "; reinstall the Debian package " + f.package;
  }
  if (!broken.empty())
    error = broken + ", or give a font file with --font FILE";
  else
    error = "no 8 x 16 font found (looked for " + looked + "); install the Debian package " +
            PackageToInstall(fonts) + " (apt-get install " + PackageToInstall(fonts) +
            "), or give a font file with --font FILE";
  return std::nullopt;
}
