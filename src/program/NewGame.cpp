#include "program/NewGame.h"

#include <cmath>
#include <string_view>

#include "config/Config.h"
#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "core/Quadrant.h"
#include "core/Random.h"
#include "screens/Drawings.h"
#include "screens/Input.h"
#include "screens/Layout.h"
#include "screens/Messages.h"
#include "ship/Radar.h"

namespace {

void Line(Console& con, std::string_view text) {
  con.WriteText(text);
  con.WriteNewLine();
}

// Each line of the text in the game's language; a line of the full 80 columns takes the cursor
// to the next row by itself.
void Lines(Console& con, catalogue::MarkedText text) {
  std::string_view rest = con.Say(text);
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    con.WriteText(rest.substr(0, end));
    if (end != 80) con.WriteNewLine();
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
}

std::string_view Say(Console& con, catalogue::MarkedText text) {
  return con.Say(text);
}

// The progress, "12 of 40 Kipicks", written again over itself on one row.
void WriteProgress(Console& con, int column, int row, uint8_t placed, uint8_t wanted,
                   catalogue::MarkedText pattern) {
  con.MoveCursor(column, row);
  Line(con, con.Say(pattern, {NumberText(placed), NumberText(wanted)}));
}

void PlaceKipicks(GameState& g) {
  Console& con = g.con;
  int column = con.CursorColumn(), row = con.CursorRow();
  uint8_t placed = 0;
  while (placed != g.KipicksLeft) {
    uint8_t n = static_cast<uint8_t>(g.Random(10));  // a group of 0 to 9
    uint8_t x = static_cast<uint8_t>(g.Random(10));
    uint8_t y = static_cast<uint8_t>(g.Random(10));
    QuadrantCounts q = GetQuadrant(g, x, y);
    if (placed + n <= g.KipicksLeft && q.kipicks + n <= 8) {
      placed = static_cast<uint8_t>(placed + n);
      SetQuadrant(g, x, y, static_cast<uint8_t>(q.kipicks + n), q.bases, q.stars);
    }
    WriteProgress(con, column, row, placed, g.KipicksLeft,
                  Tr("col 79 %=3", "%1$s of %2$s Kipicks"_cp));
  }
}

void PlaceBases(GameState& g) {
  Console& con = g.con;
  int column = con.CursorColumn(), row = con.CursorRow();
  uint8_t placed = 0;
  while (placed != g.BasesLeft) {
    uint8_t x = static_cast<uint8_t>(g.Random(10));
    uint8_t y = static_cast<uint8_t>(g.Random(10));
    QuadrantCounts q = GetQuadrant(g, x, y);
    if (q.bases < 9) {
      ++placed;
      SetQuadrant(g, x, y, q.kipicks, static_cast<uint8_t>(q.bases + 1), q.stars);
    }
    WriteProgress(con, column, row, placed, g.BasesLeft, Tr("col 79 %=3", "%1$s of %2$s bases"_cp));
  }
}

uint8_t AskCount(GameState& g) {
  return CountFromAnswer(ReadInColour(g, kWhite, ReadByteNumber));
}

}  // namespace

uint8_t CountFromAnswer(uint8_t answer) {
  return answer == 0 ? 1 : answer;
}

void SeedNewGame(GameState& g) {
  uint64_t game = ++g.gamesStarted;
  if (g.fixedSeed) {
    g.random.Seed(SplitMix(*g.fixedSeed ^ SplitMix(game)));
    return;
  }
  // The game's number goes in as well, so two games started within the same tick still differ.
  ClockTime c = g.con.ReadClock();
  uint64_t wall = ((uint64_t{c.hours} * 60 + c.minutes) * 60 + c.seconds) * 1000 + c.millis;
  uint64_t now = static_cast<uint64_t>(g.con.Now());
  g.random.Seed(SplitMix(now ^ SplitMix(wall ^ SplitMix(game))));
}

void Briefing(GameState& g) {
  Console& con = g.con;
  con.SetForeground(Blinking(kLightBlue));
  WriteCentredWide(g, Say(con, Tr("col 80 centred", "Bienvenue Commandant"_cp)));
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  Lines(con, Tr("lines 2x79",
                "  On ne vous avait pas vu depuis longtemps. J'espère que vous n'avez pas perdu\n"
                "la main. Enfin, on va très vite le vérifier.\n"_cp));
  con.WriteNewLine();
  constexpr catalogue::MarkedText kAboard =
      Tr("col 79 %=7",
         // TRANSLATORS: %s is the ship's name, in yellow.
         "  Vous allez reprendre votre mission à bord de votre vaisseau spatial l'%s"_cp);
  con.WriteSaid(kAboard, {{"Endurci", kYellow}});
  con.WriteNewLine();
  Lines(con, Tr("lines 2x79",
                "Vous allez une nouvelle fois devoir combattre tous les méchants qui veulent\n"
                "détruire notre planète. Cette fois, c'est contre les terribles et affreux\n"_cp));
  // TRANSLATORS: the sentence the text above began; %s is the enemies' name, in light magenta.
  con.WriteSaid(Tr("col 79 %=7", "%s que vous allez vous battre."_cp),
                {{"Kipicks", kLightMagenta}});
  con.WriteNewLine();
  con.WriteNewLine();
  // The first line has exactly 80 characters: the cursor wraps to the next row by itself.
  Lines(con, Tr("lines 3x80",
                "  Bien sûr, en cas d'échec de votre part, la Terre nierait avoir eu connaissance\n"
                "de vos agissements. Vous comprenez, une guerre avec de tels ennemis serait\n"
                "pour nous un véritable désastre.\n"_cp));
  con.WriteNewLine();
  Lines(con, Tr("lines 3x79",
                "  Vous aurez pour vous aider le dernier de nos vaisseaux spatiaux\n"
                "ainsi que de multiples bases de ravitaillement qui vous seront d'un\n"
                "secours certain si tout va mal. Votre mission ne doit en aucun cas\n"_cp));
  uint16_t years = static_cast<uint16_t>(g.settings.FinGame - g.settings.DebutGame);  // wraps
  // TRANSLATORS: the line that ends the text above; %s is the years, in light red ("6553.5 ans").
  con.WriteSaid(Tr("col 79 %=13", "excéder %s"_cp), {{YearsText(con, years), kLightRed}});
  con.WriteNewLine();
  con.WriteNewLine();
  Line(con,
       Say(con, Tr("col 79",
                   "Dites-moi le nombre de Kipicks que vous désirez combattre. (Max=255)"_cp)));
  // The answers, at most 3 digits, follow on the row.
  con.WriteText(Say(con, Tr("col 76", "Alors ? "_cp)));
  g.KipicksLeft = AskCount(g);
  con.WriteNewLine();  // the empty line under the answer
  con.WriteText(Say(con, Tr("col 76", "Combien de bases voulez-vous (Max=255) ? "_cp)));
  g.BasesLeft = AskCount(g);
}

void GenerateGalaxy(GameState& g) {
  Console& con = g.con;
  Line(con, Say(con, Tr("col 79", "Création de la carte..."_cp)));
  for (uint8_t y = 1; y <= 10; ++y)
    for (uint8_t x = 1; x <= 10; ++x)
      SetQuadrant(g, x, y, 0, 0, static_cast<uint8_t>(g.Random(9) + 1));
  con.WriteNewLine();
  Line(con, Say(con, Tr("col 79", "Stars OK"_cp)));
  PlaceKipicks(g);
  con.WriteNewLine();
  Line(con, Say(con, Tr("col 79", "Kipick OK"_cp)));
  PlaceBases(g);
  con.WriteNewLine();
  Line(con, Say(con, Tr("col 79", "Base OK"_cp)));
  g.KipickDurGrid = {};
  for (uint8_t x = 1; x <= 10; ++x)
    for (uint8_t y = 1; y <= 10; ++y)
      g.KipickDurGrid[x][y] = static_cast<uint16_t>(g.Random(GetQuadrant(g, x, y).kipicks) + 1);
}

void ResetShip(GameState& g) {
  const Settings& s = g.settings;
  g.TotalEnergy = static_cast<int16_t>(s.MaxEnergy);  // wraps at the field's width
  g.ShieldRate = s.DefaultBouclier;
  // Rounded in 32 bits first: a large MaxEnergy then wraps into the field instead of overflowing.
  g.ShieldEnergy = static_cast<int16_t>(
      static_cast<int32_t>(std::round(s.MaxEnergy * (s.DefaultBouclier / 100.0))));
  g.OtherEnergy = static_cast<int16_t>(s.MaxEnergy - g.ShieldEnergy);
  g.AlertLevel = kAlertGreen;
  g.Torpedoes = static_cast<uint8_t>(s.MaxTorpille);
}

void NewGame(GameState& g) {
  // The settings: the defaults, then the configuration file, which is rewritten.
  SetDefaultSettings(g);
  ReadConfig(g);
  // The state a game starts from, fresh grids included; the same reset gives ChartShown, ShipCode
  // and the MégaShield, Life Consume and bomb recharges their start values.
  ResetForNewGame(g);
  SeedNewGame(g);
  // The start quadrant is never in column or row 10.
  g.QuadX = static_cast<uint8_t>(g.Random(9) + 1);
  g.QuadY = static_cast<uint8_t>(g.Random(9) + 1);
  g.Date = g.settings.DebutGame;
  g.SectX = static_cast<uint8_t>(g.Random(8) + 1);
  g.SectY = static_cast<uint8_t>(g.Random(8) + 1);
  ResetShip(g);
  // The briefing is laid out for 80 columns; a game abandoned in the play screen left 40 columns
  // and the redefined glyphs.
  g.con.SetScreenMode(80);
  g.con.ClearScreen();
  Briefing(g);
  g.con.ClearScreen();
  SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Bonne chance Commandant"_cp)));
  GenerateGalaxy(g);
  g.con.SetScreenMode(40);
  EnterQuadrant(g);
  // A refused scan leaves its refusal in place of the good-luck message.
  RadarCommand(g);
  FullRedraw(g);
  ApplyDrawings(g);  // the redefined glyphs take effect on the screen just drawn
}
