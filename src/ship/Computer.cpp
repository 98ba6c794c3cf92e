/*
 * Shows three text screens over the top of the display: the time left in the mission, the Kipicks
 * of the current quadrant, and the damage to the ship's devices. The first two pass CommandGuard
 * before touching the screen. Each blanks the rows it needs, then writes at fixed positions. The
 * probe and the damage report clear RedrawWanted so that their tables stay up, and TurnUsed so
 * that reading them takes no turn.
 */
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

// Counts characters, not rows, and relies on the text wrapping: at 40 columns, 480 blanks are 12
// rows and 400 are 10. The blanks take the current colours, so a look wanted for the background
// must be set first.
void BlankRows(Console& con, int blanks) {
  con.MoveCursor(1, 1);
  for (int i = 0; i < blanks; ++i) con.WriteChar(' ');
}

}  // namespace

void DeviceLine(GameState& g, int row, int device, std::string_view label) {
  Console& con = g.con;
  uint16_t d = g.DeviceDamage[device];
  std::string status;
  int colour;
  if (d == 0) {
    // TRANSLATORS: a device's state after its name on the damage screen.
    status = con.Say(Tr("col 12", "OK"_cp));
    colour = kLightGreen;
  } else if (d == 1) {
    status = con.Say(Tr("col 12", "one month"_cp));
    colour = kLightRed;
  } else {
    status = con.Say(Tr("col 12 %=5", "%s months"_cp), {NumberText(d)});
    colour = kLightBlue;
  }
  // Devices numbered 10 and up form a second column beside the first. Their rows carry on from the
  // left column, so 7 is taken off: MegaShield, given row 10, lands on row 3 next to Moteur.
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
  WriteCentred(g, 1, con.Say(Tr("col 40 centred", "####### COMPUTER #######"_cp)));
  UseLook(con, look::kPlainText);
  con.WriteNewLine();

  // Both durations come from this end date. The years left are the difference narrowed to 16 bits,
  // right only while Date has not passed fin.
  uint16_t fin = g.settings.FinGame;
  // TRANSLATORS: %s is the years, in cyan ("6553.5 ans").
  con.WriteSaid(Tr("col 40 %=13", "Fin de jeu en %s"_cp), {{YearsText(con, fin), kCyan}});
  con.WriteNewLine();

  // TRANSLATORS: %s is the years left, in magenta ("12.5 ans"); "votre mission." on the next row.
  con.WriteSaid(Tr("col 40 %=13", "Vous avez %s pour achever"_cp),
                {{YearsText(con, static_cast<uint16_t>(fin - g.Date)), kMagenta}});
  con.WriteNewLine();
  con.WriteText(con.Say(Tr("col 40", "votre mission."_cp)));
  con.WriteNewLine();

  con.SetForeground(kYellow);
  con.WriteNewLine();
  // TRANSLATORS: it wraps onto the next row of the 40-column screen.
  con.WriteText(con.Say(Tr("col 80", "Computer ne peut vous donner plus d'information."_cp)));
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
}

void ProbeCommand(GameState& g) {
  Console& con = g.con;
  if (!CommandGuard(g, 8)) return;
  // Tested before the energy is taken, so a probe with nothing to find costs nothing.
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0) {
    SetPendingMessage(g, con.Say(Tr("col 40 centred", "* * * Pas de Kipick Ici * * *"_cp)));
    return;
  }
  // The guard has made sure of at least 30, so this can't go below zero.
  g.OtherEnergy = static_cast<int16_t>(g.OtherEnergy - 30);

  BlankRows(con, 400);
  con.SetForeground(kGreen);
  con.MoveCursor(1, 1);
  // TRANSLATORS: each heading starts above its column (1, 13, 22 and 32).
  con.WriteText(con.Say(Tr("col =39", "Kipick au   Energie  Torpille  Bouclier"_cp)));
  con.WriteNewLine();

  // The row advances only for a live slot, so the table has no gaps: with slots 2 and 7 live, they
  // fill rows 2 and 3.
  int row = 2;
  for (int slot = 1; slot <= 10; ++slot) {
    const KipickSlot& k = g.KipickTable[slot];
    // An X of 0 marks a free slot, since sectors count from 1.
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
    // 400 is still cyan; 401 turns red.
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
  // Drawn after the deduction, so the panel shows the energy that remains.
  DrawStatusPanel(g);
  g.TurnUsed = 0;
  SetPendingMessage(g,
                    con.Say(Tr("col 40 centred", " Probe vous remercie de votre confiance "_cp)));
}

// There is no CommandGuard here, so the report can be read in economy mode and with the Ordi
// itself damaged.
void DamageReport(GameState& g) {
  Console& con = g.con;
  UseLook(con, look::kPlainText);
  BlankRows(con, 400);
  con.SetForeground(kGreen);
  WriteCentred(g, 1, con.Say(Tr("col 40 centred", "* * * * Dégâts * * * *"_cp)));
  con.SetForeground(kLightGrey);
  con.MoveCursor(1, 2);
  con.WriteChar(' ');
  con.WriteNewLine();

  struct Line {
    // The device number indexes DeviceDamage and also picks the column in DeviceLine, which moves
    // the last three rows, 10 to 12, up to 3 to 5.
    int row, device;
    catalogue::MarkedText label;
  };
  // The labels keep their widths: the state follows each.
  static constexpr Line kLines[] = {
      {3, 1, Tr("col =9", "Moteur   "_cp)},       {4, 2, Tr("col =9", "Lumière  "_cp)},
      {5, 3, Tr("col =9", "Radar    "_cp)},       {6, 4, Tr("col =9", "Laser    "_cp)},
      {7, 5, Tr("col =9", "Torpille "_cp)},       {8, 7, Tr("col =9", "Ordi     "_cp)},
      {9, 8, Tr("col =9", "Probe    "_cp)},       {10, 14, Tr("col =12", "MegaShield  "_cp)},
      {11, 16, Tr("col =12", "Life Consum "_cp)}, {12, 18, Tr("col =12", "Atomic Bomb "_cp)}};
  for (const Line& line : kLines) DeviceLine(g, line.row, line.device, con.Say(line.label));

  g.TurnUsed = 0;
  g.RedrawWanted = 0;
}
