/*
 * Checks the parts of the 40-column play screen cell by cell: the galaxy chart at the top, the
 * sector view at the bottom left and the status panel at the bottom right. A test sets fields of
 * the game state, calls one drawing routine and reads back characters, colours and blinking from
 * the console. The alert level links the parts, since it is worked out from the energies and the
 * Kipicks present, is named in the panel and at level 4 darkens the sector view. The drawing
 * routines must also leave the console in light grey on black without blinking.
 */
#include "screens/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/Cp437.h"
#include "screens/SectorView.h"
#include "support/TestGame.h"

namespace {

constexpr uint8_t kBlack = 0, kGreen = 2, kCyan = 3, kRed = 4, kLightGrey = 7, kYellow = 14;

// The Endurci alone at (x, y) of quadrant (3, 4), which holds the given Kipicks.
void PlaceEndurci(GameState& g, uint8_t x, uint8_t y, uint8_t kipicks = 0) {
  g.QuadX = 3;
  g.QuadY = 4;
  // These counts belong to the quadrant record that the chart and the alert level use; they put
  // nothing into the sector grid.
  SetQuadrant(g, 3, 4, kipicks, 1, 2);
  g.SectX = x;
  g.SectY = y;
  // Emptied before the ship goes in, so anything a test adds with Put has to come after this call.
  g.SectorGrid = {};
  g.SectorGrid[x][y] = kEndurci;
}

// Coordinates count from 1, as the grid is indexed by the numbers shown on the screen.
struct Placed {
  uint8_t x, y, code;
};

// Adds to the grid without clearing it; a later entry for the same sector replaces an earlier one.
void Put(GameState& g, std::initializer_list<Placed> things) {
  for (Placed p : things) g.SectorGrid[p.x][p.y] = p.code;
}

// Columns first..last of a row as UTF-8.
std::string Cells(const TestGame& t, int row, int first, int last) {
  std::string s;
  // Collected as single CP437 bytes and converted at the end, so first and last count screen
  // columns even where a character such as é takes two bytes in UTF-8.
  for (int c = first; c <= last; ++c) s += static_cast<char>(t.At(c, row).ch);
  return cp437::ToUtf8(s);
}

// The panel is 22 cells wide, so the expected texts are padded with blanks to that width.
std::string PanelText(const TestGame& t, int row) {
  return Cells(t, row, 19, 40);
}

// Call it after a drawing routine: colours left behind would show up in whatever text is written
// next.
void ExpectPlainColours(TestGame& t) {
  EXPECT_EQ(t.con.Foreground(), kLightGrey);
  EXPECT_EQ(t.con.Background(), kBlack);
  EXPECT_FALSE(t.con.Blinking());
}

TEST(Alert, LevelFollowsTotalEnergyAndKipicksPresent) {
  struct Case {
    int total;
    uint8_t kipicks;
    uint8_t level;
  };
  // Below 800 the level is 4 with or without Kipicks. From 801 to 1499 it is 3 with Kipicks and 1
  // without. At exactly 800, and from 1500 up, it is 2 with Kipicks and 0 without, so 800 belongs
  // with the high energies and not with the band above it.
  for (Case c : {Case{800, 2, 2}, Case{1500, 2, 2}, Case{801, 2, 3}, Case{1499, 1, 3},
                 Case{799, 2, 4}, Case{799, 0, 4}, Case{-40, 0, 4}, Case{801, 0, 1},
                 Case{800, 0, 0}, Case{1500, 0, 0}, Case{6000, 0, 0}}) {
    TestGame t;
    PlaceEndurci(t.g, 4, 4, c.kipicks);
    t.g.ShieldEnergy = 300;
    // The total is shield plus other energy, so a total of -40 needs -340 here.
    t.g.OtherEnergy = static_cast<int16_t>(c.total - 300);
    UpdateAlertLevel(t.g);
    EXPECT_EQ(t.g.TotalEnergy, c.total);
    EXPECT_EQ(t.g.AlertLevel, c.level) << c.total << " with " << int(c.kipicks) << " Kipicks";
  }
}

TEST(StatusPanel, AlertRowTextAndColour) {
  struct Case {
    uint8_t level;
    const char* text;
    uint8_t fg;
    bool blink;
  };
  // The texts are padded to 15 characters, the length of the longest, so a shorter one wipes out
  // what stood there before.
  for (Case c :
       {Case{0, "Alerte Verte   ", kGreen, false}, Case{1, "Alerte Jaune   ", kYellow, false},
        Case{2, "Alerte Rouge   ", kRed, false}, Case{3, "Alerte Critique", 9, false},
        Case{4, "Economie Mode  ", 13, true}}) {
    TestGame t;
    t.g.AlertLevel = c.level;
    DrawStatusPanel(t.g);
    EXPECT_EQ(Cells(t, 18, 19, 33), c.text);
    for (int col = 19; col <= 33; ++col)
      EXPECT_EQ(t.At(col, 18), (Cell{t.At(col, 18).ch, c.fg, kBlack, c.blink})) << int(c.level);
    // The row below must be back in light grey, or the alert colour would run on through the rest
    // of the panel.
    EXPECT_EQ(t.At(19, 19).fg, kLightGrey);
  }
}

// The values the status panel shows.
struct PanelValues {
  uint16_t date;
  uint8_t quadX, quadY, sectX, sectY, alert, rate;
  int16_t shield, other;
  uint8_t torpedoes, kipicks, bases;
};

void SetPanelValues(GameState& g, const PanelValues& v) {
  g.Date = v.date;
  g.QuadX = v.quadX, g.QuadY = v.quadY, g.SectX = v.sectX, g.SectY = v.sectY;
  g.AlertLevel = v.alert;
  g.ShieldRate = v.rate;
  g.ShieldEnergy = v.shield, g.OtherEnergy = v.other;
  g.Torpedoes = v.torpedoes, g.KipicksLeft = v.kipicks, g.BasesLeft = v.bases;
}

TEST(StatusPanel, ShorterValuesWipeOutLongerOnes) {
  TestGame t;
  // The widest values go first: Bouclier Energie with its blank takes 17 cells and 12345 the other
  // 5, which fills the row to column 40. The date counts tenths, so 37241 reads 3724.1.
  SetPanelValues(t.g, {37241, 10, 10, 8, 8, 3, 100, 12345, -1234, 12, 255, 120});
  DrawStatusPanel(t.g);
  EXPECT_EQ(PanelText(t, 15), "Galactik Année 3724.1 ");
  EXPECT_EQ(PanelText(t, 20), "Bouclier Energie 12345");

  // Drawn over the first panel without clearing the screen, so a digit left from a longer value
  // would show in the comparison.
  SetPanelValues(t.g, {35241, 9, 9, 1, 2, 0, 5, 7, -3, 0, 9, 1});
  DrawStatusPanel(t.g);
  const std::vector<std::string> want = {"Galactik Année 3524.1 ", "Coo X   9 Coo Y   9   ",
                                         "Local X 1 Local Y 2   ", "Alerte Verte          ",
                                         "Bouclier         5%   ", "Bouclier Energie 7    ",
                                         "Autre Energie    -3   ", "Torpilles        0    ",
                                         "Kipick restant   9    ", "Base restante    1    "};
  for (int row = 15; row <= 24; ++row) EXPECT_EQ(PanelText(t, row), want[row - 15]) << row;
  ExpectPlainColours(t);
}

TEST(StatusPanel, DateIsReadAsUnsigned) {
  TestGame t;
  // Read as a signed 16-bit number this would be -1.
  t.g.Date = 65535;
  DrawStatusPanel(t.g);
  EXPECT_EQ(PanelText(t, 15), "Galactik Année 6553.5 ");
}

TEST(SectorView, NormalViewDrawsEachCodeOnLightGrey) {
  TestGame t;
  GameState& g = t.g;
  PlaceEndurci(g, 5, 1);
  Put(g, {{1, 1, kStar}, {2, 1, kBase}, {3, 1, kKipick}, {4, 1, kKipickDur}});
  g.SectorGrid[6][1] = 77;  // not a SectorCode: drawn blank
  g.settings.Code_Etoile = '+';
  DrawSectorView(g);
  EXPECT_EQ(Cells(t, 15, 1, 17), "  1 2 3 4 5 6 7 8");
  // Sector x stands in column 2x + 1, with a blank before it: the star at x = 1 is in column 3 and
  // the ship at x = 5 in column 11. The unknown code at x = 6 leaves column 13 blank.
  const std::string row1 = cp437::ToUtf8(std::string("1 + B K \xCF E      "));
  EXPECT_EQ(Cells(t, 16, 1, 17), row1);
  EXPECT_EQ(Cells(t, 23, 1, 17), "8                ");
  for (int row = 16; row <= 23; ++row) {
    EXPECT_EQ(t.At(1, row).fg, kLightGrey);
    EXPECT_EQ(t.At(1, row).bg, kBlack);
    // The light grey ground starts at column 2 and covers the gaps between sectors; only the row
    // number in column 1 stays on black.
    for (int col = 2; col <= 17; ++col) {
      EXPECT_EQ(t.At(col, row).fg, kBlack) << col << "," << row;
      EXPECT_EQ(t.At(col, row).bg, kLightGrey) << col << "," << row;
    }
  }
  ExpectPlainColours(t);
}

TEST(SectorView, ShipUnderMegaShieldIsYellowInBothViews) {
  struct Case {
    uint16_t lightDamage;
    uint8_t glyph, bg, nextFg;
  };
  // With the lights out the shielded ship is drawn as E, like the unshielded one, and only the
  // yellow tells them apart; in the normal view the glyph changes to O as well.
  for (Case c : {Case{0, 'O', kLightGrey, kBlack}, Case{3, 'E', kBlack, kLightGrey}}) {
    TestGame t;
    PlaceEndurci(t.g, 2, 2);
    t.g.SectorGrid[2][2] = kEndurciProtected;
    // Right beside the ship, so it is visible in the dark view too.
    t.g.SectorGrid[3][2] = kStar;
    t.g.DeviceDamage[kLumiere] = c.lightDamage;
    DrawSectorView(t.g);
    EXPECT_EQ(t.At(SectorColumn(2), SectorRow(2)), (Cell{c.glyph, kYellow, c.bg, false}));
    // The cells after it are back in the row's text colour.
    EXPECT_EQ(t.At(SectorColumn(3), SectorRow(2)), (Cell{'*', c.nextFg, c.bg, false}));
  }
}

// Lumière damaged or economy mode: only the ship's cell and its neighbours are drawn.
TEST(SectorView, DarkViewShowsOnlyTheShipsNeighbours) {
  struct Case {
    uint16_t lightDamage;
    uint8_t alert;
  };
  // Either cause is enough by itself: damaged lights at alert level 0, or intact lights at level
  // 4.
  for (Case c : {Case{1, 0}, Case{0, 4}}) {
    TestGame t;
    GameState& g = t.g;
    PlaceEndurci(g, 1, 1);
    Put(g, {{2, 1, kKipick}, {1, 2, kBase}, {2, 2, kStar}});    // neighbours
    Put(g, {{3, 1, kKipick}, {3, 3, kStar}, {2, 3, kKipick}});  // out of sight
    g.DeviceDamage[kLumiere] = c.lightDamage;
    g.AlertLevel = c.alert;
    ASSERT_TRUE(SectorViewDark(g));
    t.con.MoveCursor(1, 15);
    // Marks the two cells left of the column numbers, which the dark view must leave as they are.
    t.con.WriteText("xy");
    DrawSectorView(g);
    EXPECT_EQ(Cells(t, 15, 1, 17), "xy1 2 3 4 5 6 7 8");
    EXPECT_EQ(t.At(3, 15), (Cell{'1', kBlack, kLightGrey, false}));
    EXPECT_EQ(Cells(t, 16, 1, 17), "1 E K            ");
    EXPECT_EQ(Cells(t, 17, 1, 17), "2 B *            ");
    EXPECT_EQ(Cells(t, 18, 1, 17), "3                ");
    EXPECT_EQ(t.At(1, 16), (Cell{'1', kBlack, kLightGrey, false}));
    // A sector two steps away stays blank although the grid holds a star there.
    EXPECT_EQ(t.At(SectorColumn(3), SectorRow(3)), (Cell{' ', kLightGrey, kBlack, false}));
    EXPECT_EQ(t.At(SectorColumn(1), SectorRow(1)), (Cell{'E', kLightGrey, kBlack, false}));
    ExpectPlainColours(t);
  }
}

TEST(SectorView, ClockShowsHoursColonAndTwoDigitMinutes) {
  struct Case {
    uint8_t h, m;
    const char* text;
    int colon;
  };
  // The row is filled with x beforehand, so the text shows how far the clock wipes: 9:05 is
  // followed by six blanks and leaves the x in column 11, 12:34 by four and leaves two. The colon
  // moves from column 2 to column 3 when the hour has two digits.
  for (Case c : {Case{9, 5, "9:05      x", 2}, Case{12, 34, "12:34    xx", 3},
                 Case{23, 7, "23:07      ", 3}}) {
    TestGame t;
    PlaceEndurci(t.g, 4, 4);
    t.con.MoveCursor(1, 24);
    t.con.WriteText("xxxxxxxxxxx");
    t.script.SetWallClock(c.h, c.m, 42);
    DrawSectorView(t.g);
    EXPECT_EQ(Cells(t, 24, 1, 11), c.text);
    EXPECT_EQ(t.At(c.colon, 24), (Cell{':', kCyan, kBlack, true}));
    EXPECT_EQ(t.At(1, 24), (Cell{t.At(1, 24).ch, kCyan, kBlack, false}));
    EXPECT_EQ(t.At(c.colon + 1, 24), (Cell{t.At(c.colon + 1, 24).ch, kCyan, kBlack, false}));
  }
}

TEST(SectorView, IndicatorsAreGreenWhenReadyAndRedWhileRecharging) {
  struct Case {
    uint8_t lifeCountdown, bombCountdown;
    uint8_t lifeBg, bombBg;
  };
  // A countdown of 0 means ready. The last case mixes the two, so that one indicator cannot take
  // its colour from the other's countdown.
  for (Case c : {Case{0, 0, kGreen, kGreen}, Case{4, 1, kRed, kRed}, Case{0, 2, kGreen, kRed}}) {
    TestGame t;
    PlaceEndurci(t.g, 4, 4);
    t.g.settings.Code_Bombe = 'b';
    t.g.LifeConsumeCountdown = c.lifeCountdown;
    t.g.BombCountdown = c.bombCountdown;
    DrawSectorView(t.g);
    EXPECT_EQ(t.At(17, 24), (Cell{207, kYellow, c.lifeBg, false}));
    EXPECT_EQ(t.At(16, 24), (Cell{'b', kYellow, c.bombBg, false}));
    ExpectPlainColours(t);
  }
}

TEST(Chart, ShowsTodaysCountsOfSeenQuadrantsAndTheCurrentOneOnRed) {
  TestGame t;
  GameState& g = t.g;
  g.QuadX = 3;
  g.QuadY = 2;
  SetQuadrant(g, 3, 2, 4, 0, 5);
  SetQuadrant(g, 1, 1, 1, 2, 3);
  // Marks the quadrant as seen. Only this flag is kept, not the counts, so the chart shows 023
  // after the change below and not the earlier 123.
  g.ChartMemory[1][1] = 1;
  SetQuadrant(g, 1, 1, 0, 2, 3);  // a Kipick left after the quadrant was seen
  SetQuadrant(g, 2, 1, 9, 9, 9);  // never seen
  DrawGalaxyChart(g);
  std::string blankCell = "   :";
  std::string row1 = "023:", row2 = "   :   :405:";
  // Each row has ten cells of four columns: one shown and nine blank in row 1, three written out
  // and seven blank in row 2.
  for (int i = 0; i < 9; ++i) row1 += blankCell;
  for (int i = 0; i < 7; ++i) row2 += blankCell;
  EXPECT_EQ(t.Row(1), row1);
  EXPECT_EQ(t.Row(2), row2);
  // Drawing the chart also marks the current quadrant as seen, so it stays on the chart after the
  // ship leaves.
  EXPECT_EQ(g.ChartMemory[3][2], 1);
  // Quadrant x = 3 starts at column (3 - 1) * 4 + 1 = 9; its three digits are on red, but the
  // colon in column 12 is not.
  for (int col = 9; col <= 11; ++col) EXPECT_EQ(t.At(col, 2).bg, kRed);
  EXPECT_EQ(t.At(12, 2).bg, kBlack);
  EXPECT_EQ(t.At(1, 1).bg, kBlack);
  EXPECT_EQ(t.con.CursorColumn(), 1);
  EXPECT_EQ(t.con.CursorRow(), 11);
  ExpectPlainColours(t);
}

TEST(FullRedraw, EconomyModeDarkensTheViewWithIntactLights) {
  TestGame t;
  GameState& g = t.g;
  PlaceEndurci(g, 1, 1);
  g.SectorGrid[5][5] = kStar;
  g.OtherEnergy = 500;
  g.ShieldEnergy = 200;
  // 500 + 200 = 700 is below 800, so the level becomes 4. It has to be worked out before the
  // sector view is drawn, or the star at (5, 5) would still appear.
  FullRedraw(g);
  EXPECT_EQ(g.AlertLevel, 4);
  EXPECT_EQ(PanelText(t, 18).substr(0, 15), "Economie Mode  ");
  EXPECT_TRUE(t.At(19, 18).blink);
  EXPECT_EQ(t.At(SectorColumn(5), SectorRow(5)), (Cell{' ', kLightGrey, kBlack, false}));
  EXPECT_EQ(PanelText(t, 21), "Autre Energie    500  ");
}

// Every drawing stays in its own area, whatever the values, so text elsewhere survives.
TEST(Layout, EachRoutineWritesOnlyItsOwnArea) {
  struct Area {
    int col1, row1, col2, row2;
  };
  // Column 18, rows 11 to 14 and row 25 belong to none of these areas, so no routine may touch
  // them.
  const Area chart{1, 1, 40, 10}, sectors{1, 15, 17, 24}, panel{19, 15, 40, 24};
  struct Case {
    const char* name;
    std::function<void(GameState&)> draw;
    std::vector<Area> areas;
  };
  const std::vector<Case> cases = {
      {"chart", DrawGalaxyChart, {chart}},
      {"sector view", DrawSectorView, {sectors}},
      {"dark sector view",
       [](GameState& g) {
         g.AlertLevel = 4;
         DrawSectorView(g);
       },
       {sectors}},
      {"status panel", DrawStatusPanel, {panel}},
      {"full redraw", FullRedraw, {chart, sectors, panel}},
      {"full redraw without chart",
       [](GameState& g) {
         // Set inside the case because the loop below turns the chart on for every case before it
         // draws.
         g.ChartShown = 0;
         FullRedraw(g);
       },
       {sectors, panel}},
  };
  for (const Case& c : cases) {
    TestGame t;
    GameState& g = t.g;
    PlaceEndurci(g, 8, 8, 3);
    g.QuadX = 10, g.QuadY = 10;
    g.ChartShown = 1;
    // From here on the values are long or negative, to push the texts towards the edges of their
    // areas.
    g.Date = 65535;
    g.ShieldRate = 100;
    g.ShieldEnergy = -12345;
    g.OtherEnergy = -32000;
    g.Torpedoes = 255, g.KipicksLeft = 255, g.BasesLeft = 255;
    g.BombCountdown = 3;
    t.script.SetWallClock(23, 5, 0);
    // Unusual colours, so that a routine must set light grey on black itself to pass the last
    // check, and an overwritten cell shows even if its character is the same.
    t.con.SetForeground(5);
    t.con.SetBackground(6);
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 40; ++col) {
        t.con.MoveCursor(col, row);
        // The bottom right cell is left out here and in the check below.
        if (row < 25 || col < 40) t.con.WriteChar('#');
      }
    c.draw(g);
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 40; ++col) {
        bool inside = false;
        // A cell may change if it lies in at least one of the areas listed for the case; the
        // others must still hold the # in colours 5 on 6.
        for (const Area& a : c.areas)
          inside |= col >= a.col1 && col <= a.col2 && row >= a.row1 && row <= a.row2;
        if (!inside && (row < 25 || col < 40)) {
          EXPECT_EQ(t.At(col, row), (Cell{'#', 5, 6, false}))
              << c.name << " at " << col << "," << row;
        }
      }
    ExpectPlainColours(t);
  }
}

}  // namespace
