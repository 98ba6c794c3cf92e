/*
 * Tests how text pictures become the console's character glyphs. ApplyDrawings pairs the pictures
 * in g.drawings with character codes held in g.settings and redefines the glyphs of those codes,
 * while DrawingToGlyph converts one picture for a code passed in. Row r of a picture ends up in
 * byte r of the glyph, its leftmost column in the highest bit. Codes and pictures have to be in
 * place before the call; the console's glyphs are read back afterwards.
 */
#include "screens/Drawings.h"

#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace {

// Rows below the first stay blank, so byte 0 of the resulting glyph carries the whole answer.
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
  // 218 lies just below the limit and must keep its glyph; 219 and 255 are the two ends of the
  // redrawn range.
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
  EXPECT_EQ(t.con.GlyphOf(230)[0], 1);
}

TEST(ApplyDrawings, EachDrawingGoesToItsOwnSetting) {
  TestGame t;
  Settings& s = t.g.settings;
  s.CodeTorpille = 230, s.Code_Etoile = 231, s.Code_Base = 232, s.Code_Kipick = 233;
  s.Code_KipickDur = 234, s.Code_Endurci = 235, s.Code_EndurciProtection = 236;
  s.Code_Explosion = 237, s.Code_Bombe = 238;
  // Code_Etoile is 231 here, so ink is that character and no longer an asterisk.
  const std::string ink(1, static_cast<char>(231));
  // Drawing d (in file order) has its ink in column d % 8 + 1 of row d / 8 + 1.
  for (int d = 0; d < 9; ++d) {
    t.g.drawings[d] = Picture("");
    t.g.drawings[d][d / 8] = std::string(static_cast<std::size_t>(d % 8), ' ') + ink;
  }
  ApplyDrawings(t.g);
  for (int d = 0; d < 9; ++d) {
    Glyph want{};
    want[d / 8] = static_cast<uint8_t>(0x80 >> (d % 8));
    EXPECT_EQ(t.con.GlyphOf(static_cast<uint8_t>(230 + d)), want) << "drawing " << d;
  }
}

TEST(ApplyDrawings, KipickDurAndShieldedEndurciComeAfterTheSeven) {
  struct Case {
    uint8_t Settings::*late;
    DrawingIndex lateDrawing;
  };
  for (Case c : {Case{&Settings::Code_KipickDur, kKipickDurDrawing},
                 Case{&Settings::Code_EndurciProtection, kEndurciProtectionDrawing}}) {
    TestGame t;
    // Both settings share code 240, so a first byte of 1 instead of 128 shows which drawing was
    // applied last.
    t.g.settings.Code_Bombe = 240;  // the last of the seven
    t.g.settings.*c.late = 240;
    t.g.drawings[kBombDrawing] = Picture("*       ");
    t.g.drawings[c.lateDrawing] = Picture("       *");
    ApplyDrawings(t.g);
    EXPECT_EQ(t.con.GlyphOf(240)[0], 1) << c.lateDrawing;
  }
}

TEST(DrawingToGlyph, RowsToBytes) {
  struct Case {
    std::string row;
    uint8_t byte;
  };
  // Column c, from 0, is worth 0x80 >> c: the row ending in X has ink in columns 1, 2, 4, 5 and 7,
  // so 64 + 32 + 8 + 4 + 1 = 109, and its ninth character is dropped.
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
