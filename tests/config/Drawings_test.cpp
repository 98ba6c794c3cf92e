/*
 * Puts drawings and character codes into a game's settings, runs the conversion and reads the
 * resulting glyphs back from the console. One group of tests goes through ApplyDrawings, where
 * each drawing has to reach the code its own setting names; the other calls DrawingToGlyph
 * directly to see how a row of text becomes a byte. A row is read as eight cells with the leftmost
 * as the high bit, and a cell is inked when its character equals Code_Etoile.
 */
#include "config/Drawings.h"

#include <gtest/gtest.h>

#include "TestGame.h"

namespace {

// The other rows stay blank, so a test can judge the result by byte 0 of the glyph alone.
Drawing Picture(std::string_view firstRow) {
  Drawing d;
  d.fill("        ");
  d[0] = std::string(firstRow);
  return d;
}

TEST(ApplyDrawings, WithTheDefaultsOnlyTheTorpedoChanges) {
  TestGame t;
  ApplyDrawings(t.g);
  EXPECT_EQ(t.con.GlyphOf(220),
            (Glyph{0, 24, 24, 24, 60, 60, 36, 36, 60, 36, 126, 126, 102, 36, 102, 0}));
  for (int code = 0; code < 256; ++code)
    if (code != 220) {
      EXPECT_FALSE(t.con.GlyphRedefined(static_cast<uint8_t>(code))) << code;
    }
}

TEST(ApplyDrawings, OnlyCodesFrom219AreRedrawn) {
  // 218 lies just below the limit, 219 is the first code accepted and 255 is the highest a byte
  // can hold.
  for (int code : {218, 219, 255}) {
    TestGame t;
    t.g.settings.Code_Base = static_cast<uint8_t>(code);
    t.g.drawings[kBaseDrawing] = Picture("********");
    ApplyDrawings(t.g);
    EXPECT_EQ(t.con.GlyphRedefined(static_cast<uint8_t>(code)), code >= 219) << code;
    if (code >= 219) {
      EXPECT_EQ(t.con.GlyphOf(static_cast<uint8_t>(code))[0], 255);
    }
  }
}

TEST(ApplyDrawings, TheLaterOfTwoSettingsWithOneCodeWins) {
  TestGame t;
  t.g.settings.Code_Kipick = 230;
  t.g.settings.Code_Base = 230;  // the base comes after the Kipick
  t.g.drawings[kKipickDrawing] = Picture("*       ");
  t.g.drawings[kBaseDrawing] = Picture("       *");
  ApplyDrawings(t.g);
  // The Kipick's row alone gives 0x80 and the base's 0x01. A result of 1, not 0x81, shows that the
  // later drawing replaces the glyph and is not merged into it.
  EXPECT_EQ(t.con.GlyphOf(230)[0], 1);
}

TEST(ApplyDrawings, EachDrawingGoesToItsOwnSetting) {
  TestGame t;
  Settings& s = t.g.settings;
  s.CodeTorpille = 230, s.Code_Etoile = 231, s.Code_Kipick = 232, s.Code_Base = 233;
  s.Code_Endurci = 234, s.Code_Explosion = 235, s.Code_Bombe = 236;
  s.Code_KipickDur = 237, s.Code_EndurciProtection = 238;
  // Code_Etoile is 231 here, so asterisks would count as blank and the pictures must be drawn with
  // character 231.
  const std::string ink(1, static_cast<char>(231));
  // Drawing d has its ink in column d + 1; the bomb's on the second row.
  for (int d = 0; d < 8; ++d)
    t.g.drawings[d] = Picture(std::string(static_cast<std::size_t>(d), ' ') + ink);
  t.g.drawings[kBombDrawing] = Picture("");
  t.g.drawings[kBombDrawing][1] = ink;
  ApplyDrawings(t.g);
  struct Case {
    uint8_t code;
    uint8_t firstRow;
  };
  // Drawings and settings are not in the same order: the base's drawing is number 2, so its ink
  // gives 0x80 >> 2 = 0x20, while the Kipick's is number 3 and gives 0x10.
  for (Case c : {Case{230, 0x80}, Case{231, 0x40}, Case{232, 0x10}, Case{233, 0x20},
                 Case{234, 0x04}, Case{235, 0x01}})
    EXPECT_EQ(t.con.GlyphOf(c.code)[0], c.firstRow) << +c.code;
  EXPECT_EQ(t.con.GlyphOf(236)[1], 0x80);
  EXPECT_FALSE(t.con.GlyphRedefined(237));
  EXPECT_FALSE(t.con.GlyphRedefined(238));
}

TEST(DrawingToGlyph, RowsToBytes) {
  struct Case {
    std::string row;
    uint8_t byte;
  };
  // Only the first eight characters count and a short row is blank on the right. In " ** ** *X"
  // columns 2, 3, 5, 6 and 8 give 64 + 32 + 8 + 4 + 1 = 109, and the ninth is ignored.
  for (const Case& c :
       {Case{"********", 255}, Case{"       *", 1}, Case{"*", 128}, Case{"**", 192}, Case{"", 0},
        Case{" ** ** *X", 109}, Case{"+-*.*-+*", 41}, Case{"        ********", 0}}) {
    TestGame t;
    DrawingToGlyph(t.g, 240, Picture(c.row));
    EXPECT_EQ(t.con.GlyphOf(240)[0], c.byte) << "'" << c.row << "'";
  }
}

TEST(DrawingToGlyph, TheInkIsTheStarCharacter) {
  TestGame t;
  t.g.settings.Code_Etoile = 250;
  DrawingToGlyph(t.g, 240, Picture("********"));
  EXPECT_EQ(t.con.GlyphOf(240), Glyph{}) << "asterisks are no longer ink";
  DrawingToGlyph(t.g, 240, Picture(std::string(8, static_cast<char>(250))));
  EXPECT_EQ(t.con.GlyphOf(240)[0], 255);
}

}  // namespace
