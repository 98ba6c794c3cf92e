#include "platform/render/FontFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// A glyph that tells which glyph of the file it was: every row holds the index's low byte,
// the first row 0x80 so that none is blank.
Glyph Marked(int index) {
  // Marked(65) is one row of 0x80 and fifteen of 0x41. Even Marked(0) differs from Glyph{}, which
  // the tests take for a code without a glyph.
  Glyph g;
  g.fill(static_cast<uint8_t>(index));
  g[0] = 0x80;
  return g;
}

std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

std::string Glyphs(int count) {
  std::string s;
  for (int i = 0; i < count; ++i)
    for (uint8_t b : Marked(i)) s += static_cast<char>(b);
  return s;
}

// The header is the magic and seven 32-bit fields, 4 + 7 * 4 = 32 bytes, which is the header size
// it states. The height is written twice, as bytes per glyph and as rows, because a row 8 pixels
// wide takes one byte. The glyph data has 16 rows whatever the height says.
std::string Psf2(int count, const std::string& table, int height = 16) {
  std::string s = "\x72\xB5\x4A\x86";
  s += Le32(0) + Le32(32) + Le32(table.empty() ? 0 : 1) + Le32(static_cast<uint32_t>(count)) +
       Le32(static_cast<uint32_t>(height)) + Le32(static_cast<uint32_t>(height)) + Le32(8);
  return s + Glyphs(count) + table;
}

class FontFileTest : public ::testing::Test {
 protected:
  support::ScratchDir scratch;
  // Initialised from scratch, so it must stay declared after it.
  const fs::path dir = scratch.Path();

  std::string Write(const std::string& name, const std::string& bytes, bool gzip = false) {
    std::string path = (dir / name).string();
    if (gzip) {
      gzFile f = gzopen(path.c_str(), "wb");
      gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size()));
      gzclose(f);
    } else {
      // The temporary stream is destroyed at the end of this statement, which flushes and closes
      // the file before its path is handed out.
      std::ofstream(path, std::ios::binary) << bytes;
    }
    return path;
  }
  GlyphTable Read(const std::string& path) {
    std::string error;
    std::optional<GlyphTable> font = ReadFontFile(path, error);
    // ASSERT cannot be used in a function that returns a value, so a failed read is reported here
    // and yields a blank table for the caller to compare.
    EXPECT_TRUE(font) << error;
    return font.value_or(GlyphTable{});
  }
};

TEST_F(FontFileTest, FontsWithoutATableAreInCodePageOrder) {
  std::string psf1 = std::string("\x36\x04\x00\x10", 4) + Glyphs(256);
  for (const std::string& path :
       {Write("a.psf", psf1), Write("b.psf.gz", psf1, true), Write("c.psf", Psf2(256, ""))}) {
    GlyphTable font = Read(path);
    for (int c : {0, 65, 130, 219, 255}) EXPECT_EQ(font[c], Marked(c)) << path << " code " << c;
  }
}

TEST_F(FontFileTest, UnicodeTablesPlaceTheirGlyphsOnTheCodePage) {
  // Glyph 0 is é (CP437 130) and, after a sequence that is not used, nothing more; glyph 1 is A
  // and À; glyph 2 is ░ (176). Every other code stays blank.
  std::string psf1 = std::string("\x36\x04\x02\x10", 4) + Glyphs(256);
  auto u16 = [](uint16_t u) {
    return std::string{static_cast<char>(u), static_cast<char>(u >> 8)};
  };
  psf1 += u16(0xE9) + u16(0xFFFE) + u16(0x41) + u16(0xFFFF) + u16(0x41) + u16(0xC0) + u16(0xFFFF) +
          u16(0x2591) + u16(0xFFFF);
  for (int i = 3; i < 256; ++i) psf1 += u16(0xFFFF);
  std::string table =
      "\xC3\xA9\xFE"
      "A\xFF"
      "A\xFF"
      "\xE2\x96\x91\xFF";
  for (const std::string& path : {Write("t.psf", psf1), Write("t2.psf.gz", Psf2(3, table), true)}) {
    GlyphTable font = Read(path);
    EXPECT_EQ(font[130], Marked(0)) << path;
    EXPECT_EQ(font['A'], Marked(1)) << path;
    EXPECT_EQ(font[176], Marked(2)) << path;
    EXPECT_EQ(font['B'], Glyph{}) << path;
  }
}

TEST_F(FontFileTest, HexFontsNarrowGlyphsAsTheyAreAndWideOnesSqueezed) {
  std::string hex =
      "0041:0000000018242442427E424242420000\n"
      "263A:" +
      std::string(4, '0') + "C003" + std::string(56, 'F') +
      "\r\n"  // ☺, 16 wide
      "\n"
      "00E9:00000C3000003C42427E4040423C0000\n";
  GlyphTable font = Read(Write("u.hex", hex));
  EXPECT_EQ(font['A'],
            (Glyph{0, 0, 0, 0, 0x18, 0x24, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0, 0}));
  EXPECT_EQ(font[130][2], 0x0C);
  EXPECT_EQ(font[1][0], 0x00);
  EXPECT_EQ(font[1][1], 0x81);  // C003: the two leftmost and the two rightmost pixels
  EXPECT_EQ(font[1][2], 0xFF);
  EXPECT_EQ(font[2], Glyph{});  // ☻ is not in the file
}

TEST_F(FontFileTest, BrokenFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string noA = std::string("\x36\x04\x00\x10", 4) + std::string(256 * 16, '\0');
  for (const Case& c :
       {Case{"empty", "", "not a PSF or .hex font"},
        Case{"text", "hello world\n", "not a PSF or .hex font"},
        Case{"psf1-8x14", std::string("\x36\x04\x00\x0E", 4) + Glyphs(256), "8 x 14"},
        Case{"psf1-short", std::string("\x36\x04\x00\x10", 4) + Glyphs(100), "truncated"},
        Case{"psf2-short", Psf2(256, "").substr(0, 1000), "truncated"},
        Case{"psf2-few", Psf2(128, ""), "holds 128 glyphs"},
        Case{"psf2-8x8", Psf2(256, "", 8), "8 x 8"},
        Case{"psf2-bytes", Psf2(256, "").replace(20, 4, Le32(32)), "8 x 16 32 bytes, not 16"},
        Case{"blank", noA, "no glyph for the letter A"},
        Case{"bad.hex", "0041:0000000018242442427E424242420000\n0042:12\n", "line 2"}}) {
    std::string path = Write(c.name, c.bytes);
    std::string error;
    EXPECT_FALSE(ReadFontFile(path, error)) << c.name;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ReadFontFile((dir / "missing.psf").string(), error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// A pipe would never end and a folder is no font: only a plain file is read, and a pipe is
// refused without waiting for a writer.
TEST_F(FontFileTest, APipeOrAFolderIsRefusedAtOnce) {
  const std::string pipe = (dir / "font.fifo").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(dir / "fonts");
  // Should the reader wait for a writer, one comes after two seconds, so the test ends anyway.
  std::promise<void> done;
  std::thread writer([&, finished = done.get_future()] {
    if (finished.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return;
    int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  });
  for (const std::string& path : {pipe, (dir / "fonts").string()}) {
    auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(ReadFontFile(path, error));
    EXPECT_EQ(error, path + ": not a plain file");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << path;
  }
  done.set_value();
  writer.join();
}

// The process's peak resident memory in kB, or -1 if the status has no such line. stol skips the
// padding before the number and stops at the unit after it.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A file far larger than any font (300 MB, mostly a hole) is refused by its size, unread.
TEST_F(FontFileTest, AHugeFileIsRefusedBeforeItIsRead) {
  std::string path = Write("huge.psf", Psf2(256, ""));
  // The start remains a valid font, so nothing but the size can cause the refusal.
  std::filesystem::resize_file(path, 300u << 20);
  long before = PeakKb();
  std::string error;
  EXPECT_FALSE(ReadFontFile(path, error));
  EXPECT_NE(error.find("too large to be a font (300 MB)"), std::string::npos) << error;
  // The peak does not fall when memory is freed, so even a buffer already released would show; the
  // limit is 8 MiB.
  EXPECT_LT(PeakKb() - before, 8 * 1024);
}

// A font given for the screen that lacks code page glyphs: they are taken from the installed
// font and the player is told how many, or, with no installed font, it is refused.
TEST_F(FontFileTest, AScreenFontThatLacksGlyphsIsFilledFromTheInstalledOneOrRefused) {
  // A is the file's own glyph 0; the installed font is in code page order, glyph c for code c.
  std::string partial =
      Write("ascii.hex", "0041:" + std::string(32, 'F') + "\n0042:" + std::string(32, 'E') + "\n");
  std::string installed = Write("installed.psf", Psf2(256, "")),
              missing = (dir / "none.psf").string();
  const InstalledFont none[] = {{missing.c_str(), "unifont"}};
  const InstalledFont fine[] = {{missing.c_str(), "unifont"}, {installed.c_str(), "console-data"}};
  std::string error, note;

  std::optional<GlyphTable> font = ReadScreenFont(partial, error, note, fine);
  ASSERT_TRUE(font) << error;
  Glyph ownA;
  ownA.fill(0xFF);
  EXPECT_EQ((*font)['A'], ownA);
  EXPECT_EQ(note,
            partial +
                ": has no glyph for 254 of the 256 characters of code page 437; they are drawn "
                "with the glyphs of " +
                installed);
  EXPECT_EQ((*font)[176], Marked(176));

  EXPECT_FALSE(ReadScreenFont(partial, error, note, none));
  EXPECT_EQ(
      error,
      partial +
          ": has no glyph for 254 of the 256 characters of code page 437; install the "
          "Debian package unifont to draw them with its glyphs, or give a font that has them all");

  font = ReadScreenFont(installed, error, note, none);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(note, "") << "a whole font is taken as it is";
  EXPECT_EQ((*font)['A'], Marked('A'));
}

TEST_F(FontFileTest, InstalledFontTakesTheFirstThatReadsAndNamesThePackageOtherwise) {
  std::string missing = (dir / "none.hex").string(), broken = Write("broken.hex", "junk"),
              good = Write("good.psf", Psf2(256, ""));
  std::string error;
  const InstalledFont none[] = {{missing.c_str(), "unifont"}};
  EXPECT_FALSE(ReadInstalledFont(error, none));
  EXPECT_NE(error.find("apt-get install unifont"), std::string::npos) << error;
  EXPECT_NE(error.find("--font"), std::string::npos) << error;

  // A font that is there but unreadable calls for other advice than an absent one: reinstall the
  // package of the broken file, not install the first on the list.
  const InstalledFont bad[] = {{missing.c_str(), "unifont"}, {broken.c_str(), "console-data"}};
  EXPECT_FALSE(ReadInstalledFont(error, bad));
  EXPECT_NE(error.find("reinstall the Debian package console-data"), std::string::npos) << error;

  const InstalledFont fine[] = {{missing.c_str(), "unifont"}, {good.c_str(), "console-data"}};
  std::optional<GlyphTable> font = ReadInstalledFont(error, fine);
  ASSERT_TRUE(font);
  EXPECT_EQ((*font)['A'], Marked('A'));
}

// The Debian packages' own fonts, where they are installed: every code but the blanks gets a glyph.
TEST(InstalledFonts, CoverTheWholeCodePage) {
  int tried = 0;
  for (const InstalledFont& f : kInstalledFonts) {
    if (!fs::exists(f.path)) continue;
    ++tried;
    std::string error;
    std::optional<GlyphTable> font = ReadFontFile(f.path, error);
    ASSERT_TRUE(font) << error;
    // Codes 0, 255 and the space are the blanks of the code page, so they are left out here.
    for (int c = 1; c < 255; ++c) {
      if (c == ' ') continue;
      EXPECT_NE((*font)[c], Glyph{}) << f.path << " code " << c;
    }
    EXPECT_EQ((*font)[' '], Glyph{});
  }
  // Without this, a machine with neither font would report a pass though nothing was checked.
  if (tried == 0) GTEST_SKIP() << "neither unifont nor console-data is installed";
}

}  // namespace
