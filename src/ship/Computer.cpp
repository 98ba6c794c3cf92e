#include "ship/Computer.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Layout.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "ship/CommandGuard.h"

namespace {

void BlankRows(Console& con, int blanks) {
  con.MoveCursor(1, 1);
  for (int i = 0; i < blanks; ++i) con.WriteChar(' ');
}

// A date in tenths of a year, as years with one decimal.
void WriteYears(Console& con, uint16_t tenths) {
  con.WriteNumber(tenths / 10);
  con.WriteText(".");
  con.WriteNumber(tenths % 10);
  con.WriteText(" ans");
}

}  // namespace

void DeviceLine(GameState& g, int row, int device, std::string_view label) {
  Console& con = g.con;
  uint16_t d = g.DeviceDamage[device];
  std::string status;
  int colour;
  if (d == 0) {
    status = "OK";
    colour = kLightGreen;
  } else if (d == 1) {
    status = "one month";
    colour = kLightRed;
  } else {
    status = NumberText(d) + " months";
    colour = kLightBlue;
  }
  if (device < 10)
    con.MoveCursor(1, row);
  else
    con.MoveCursor(20, row - 7);
  con.SetForeground(colour);
  con.WriteText(label);
  con.WriteText(status);
}

void ComputerCommand(GameState& g) {
  Console& con = g.con;
  if (!CommandGuard(g, 7)) return;
  ClearMessageArea(g);
  UseLook(con, look::kPlainText);
  BlankRows(con, 480);
  con.MoveCursor(1, 1);
  UseLook(con, look::kComputerTitle);
  WriteCentred(g, 1, "####### COMPUTER #######"_cp);
  UseLook(con, look::kPlainText);
  con.WriteNewLine();

  uint16_t fin = g.settings.FinGame;
  con.WriteText("Fin de jeu en ");
  con.SetForeground(kCyan);
  WriteYears(con, fin);
  con.SetForeground(kLightGrey);
  con.WriteNewLine();

  con.WriteText("Vous avez ");
  con.SetForeground(kMagenta);
  WriteYears(con, static_cast<uint16_t>(fin - g.Date));
  con.SetForeground(kLightGrey);
  con.WriteText(" pour achever");
  con.WriteNewLine();
  con.WriteText("votre mission.");
  con.WriteNewLine();

  con.SetForeground(kYellow);
  con.WriteNewLine();
  con.WriteText("Computer ne peut vous donner plus d'information."_cp);
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
}

void ProbeCommand(GameState& g) {
  Console& con = g.con;
  if (!CommandGuard(g, 8)) return;
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0) {
    SetPendingMessage(g, "* * * Pas de Kipick Ici * * *"_cp);
    return;
  }
  g.OtherEnergy = static_cast<int16_t>(g.OtherEnergy - 30);

  BlankRows(con, 400);
  con.SetForeground(kGreen);
  con.MoveCursor(1, 1);
  con.WriteText("Kipick au   Energie  Torpille  Bouclier");
  con.WriteNewLine();

  int row = 2;
  for (int slot = 1; slot <= 10; ++slot) {
    const KipickSlot& k = g.KipickTable[slot];
    if (k.X == 0) continue;
    con.MoveCursor(4, row);
    UseLook(con, look::kLitCell);
    con.WriteNumber(k.X);
    UseLook(con, look::kPlainText);
    con.WriteText("-");
    UseLook(con, look::kLitCell);
    con.WriteNumber(k.Y);
    UseLook(con, look::kPlainText);

    con.MoveCursor(16, row);
    con.SetForeground(k.Energy <= 400 ? kLightCyan : kLightRed);
    con.WriteNumber(k.Energy);
    con.SetForeground(kLightGrey);

    con.MoveCursor(26, row);
    con.WriteNumber(k.Torpedoes);
    con.WriteNewLine();

    con.MoveCursor(35, row);
    con.SetForeground(kCyan);
    con.WriteNumber(k.Shield);
    con.WriteNewLine();
    con.SetForeground(kLightGrey);
    ++row;
  }

  g.RedrawWanted = 0;  // the table stays on screen
  DrawStatusPanel(g);
  g.TurnUsed = 0;
  SetPendingMessage(g, " Probe vous remercie de votre confiance "_cp);
}

void DamageReport(GameState& g) {
  Console& con = g.con;
  UseLook(con, look::kPlainText);
  BlankRows(con, 400);
  con.SetForeground(kGreen);
  WriteCentred(g, 1, "* * * * Dégâts * * * *"_cp);
  con.SetForeground(kLightGrey);
  con.MoveCursor(1, 2);
  con.WriteChar(' ');
  con.WriteNewLine();

  struct Line {
    int row, device;
    std::string_view label;
  };
  static constexpr Line kLines[] = {
      {3, 1, "Moteur   "_cp},      {4, 2, "Lumière  "_cp},     {5, 3, "Radar    "_cp},
      {6, 4, "Laser    "_cp},      {7, 5, "Torpille "_cp},     {8, 7, "Ordi     "_cp},
      {9, 8, "Probe    "_cp},      {10, 14, "MegaShield  "_cp}, {11, 16, "Life Consum "_cp},
      {12, 18, "Atomic Bomb "_cp}};
  for (const Line& line : kLines) DeviceLine(g, line.row, line.device, line.label);

  g.TurnUsed = 0;
  g.RedrawWanted = 0;
}
