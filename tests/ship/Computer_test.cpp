/*
 * Checks the computer, the probe and the damage report by reading their texts and colours at fixed
 * cells, first in French and then in English. A command that is refused draws no screen and leaves
 * its reason in PendingMessage. The probe also costs energy, so its tests follow OtherEnergy as
 * well.
 */
#include "ship/Computer.h"

#include <gtest/gtest.h>

#include "console/LanguageChoice.h"
#include "support/TestGame.h"

namespace {

TEST(Computer, TimeLeftReadAsUnsigned) {
  TestGame t;
  // Dates count tenths of a year: 37241 shows as 3724.1, and 37241 - 35241 = 2000 as 200.0. Both
  // are above 32767, so read as signed 16-bit numbers they would come out negative.
  t.g.settings.FinGame = 37241;
  t.g.Date = 35241;
  ComputerCommand(t.g);
  EXPECT_EQ(t.Row(1).substr(7, 24), "####### COMPUTER #######");
  EXPECT_EQ(t.At(8, 1), (Cell{'#', 10, 4, true}));
  EXPECT_EQ(t.Text(3), "Fin de jeu en 3724.1 ans");
  // Column 15 is the first digit, after the 14 characters of "Fin de jeu en ".
  EXPECT_EQ(t.At(15, 3).fg, 3);
  EXPECT_EQ(t.Text(4), "Vous avez 200.0 ans pour achever");
  EXPECT_EQ(t.At(11, 4).fg, 5);
  EXPECT_EQ(t.Text(5), "votre mission.");
  EXPECT_EQ(t.Row(7), "Computer ne peut vous donner plus d'info");
  EXPECT_EQ(t.At(1, 7).fg, 14);
}

TEST(Computer, RefusedInEconomyMode) {
  TestGame t;
  // Alert level 4 is economy mode.
  t.g.AlertLevel = 4;
  ComputerCommand(t.g);
  EXPECT_EQ(t.g.PendingMessage.text, "Economie Mode doesn't allow it, Sir");
  EXPECT_EQ(t.Row(1), std::string(40, ' '));
}

// Two live Kipicks in slots 2 and 7, with free slots around them, so that a row per slot would
// leave gaps. Their energies, 400 and 401, lie on either side of a colour change. The quadrant's
// count is set by hand and has to agree with the table.
struct ProbeGame : TestGame {
  ProbeGame() {
    g.QuadX = g.QuadY = 5;
    g.OtherEnergy = 100;
    g.KipickTable[2] = KipickSlot{3, 4, 5, 400, 120, 0};
    g.KipickTable[7] = KipickSlot{6, 1, 2, 401, 90, 1};
    SetQuadrant(g, 5, 5, 2, 0, 0);
  }
};

TEST(Probe, ConsecutiveRowsForLiveSlotsAndEnergyColours) {
  ProbeGame t;
  ProbeCommand(t.g);
  // A probe costs 30.
  EXPECT_EQ(t.g.OtherEnergy, 70);
  EXPECT_EQ(t.Row(1), "Kipick au   Energie  Torpille  Bouclier ");
  EXPECT_EQ(t.Row(2), "   3-4         400       5        120   ");
  EXPECT_EQ(t.Row(3), "   6-1         401       2        90    ");
  EXPECT_EQ(t.Text(4), "");
  EXPECT_EQ(t.At(4, 2), (Cell{'3', 0, 7, false}));
  EXPECT_EQ(t.At(5, 2), (Cell{'-', 7, 0, false}));
  // An energy of 400 is still drawn in colour 11; from 401 it is 12.
  EXPECT_EQ(t.At(16, 2), (Cell{'4', 11, 0, false}));
  EXPECT_EQ(t.At(16, 3), (Cell{'4', 12, 0, false}));
  EXPECT_EQ(t.At(26, 3).ch, '2');
  EXPECT_EQ(t.At(35, 3), (Cell{'9', 3, 0, false}));
  EXPECT_EQ(t.g.PendingMessage.text, " Probe vous remercie de votre confiance ");
  EXPECT_EQ(t.g.RedrawWanted, 0);
}

TEST(Probe, RefusalsInTheirOrder) {
  struct Case {
    int alert, energy, damage, kipicks;
    const char* message;
  };
  // The first case has all the obstacles at once, and each later one lifts the obstacle reported
  // before it, which fixes the order: economy, energy, damage, no Kipick. Energy of 29 is refused
  // and 30 is enough.
  for (Case c : {Case{4, 10, 2, 0, "Economie Mode doesn't allow it, Sir"},
                 Case{0, 29, 2, 0, "Not enough Energy, Sir"},
                 Case{0, 30, 2, 0, "Endomaged for 2 galactic months"},
                 Case{0, 30, 0, 0, "* * * Pas de Kipick Ici * * *"}}) {
    ProbeGame t;
    t.g.AlertLevel = c.alert;
    t.g.OtherEnergy = c.energy;
    t.g.DeviceDamage[8] = c.damage;
    // The table keeps its two Kipicks; with a count of 0 the probe still finds none, so the count
    // decides.
    SetQuadrant(t.g, 5, 5, c.kipicks, 0, 0);
    ProbeCommand(t.g);
    EXPECT_EQ(t.g.PendingMessage.text, c.message);
    // A refused probe costs nothing.
    EXPECT_EQ(t.g.OtherEnergy, c.energy);
  }
}

TEST(DamageReport, TwoColumnsAndStatusColours) {
  TestGame t;
  // One month is spelled out and twelve is a number. The name's colour follows the damage: 10 when
  // working, 12 for one month, 9 for twelve.
  t.g.DeviceDamage[5] = 1;
  t.g.DeviceDamage[16] = 12;
  DamageReport(t.g);
  EXPECT_EQ(t.Text(7), "Torpille one month");
  EXPECT_EQ(t.At(1, 7).fg, 12);
  EXPECT_EQ(t.Row(4), "Lumière  OK        Life Consum 12 months");
  EXPECT_EQ(t.At(20, 4).fg, 9);
  EXPECT_EQ(t.Text(3), "Moteur   OK        MegaShield  OK");
  EXPECT_EQ(t.At(1, 3).fg, 10);
  EXPECT_EQ(t.Text(5), "Radar    OK        Atomic Bomb OK");
  EXPECT_EQ(t.Text(9), "Probe    OK");
}

// In English the data screens keep their rows, columns and colours.
TEST(DataScreens, InEnglish) {
  const catalogue::Language english = *catalogue::LanguageNamed("en");
  {
    TestGame t;
    t.con.SetLanguage(english);
    t.g.settings.FinGame = 37241;
    t.g.Date = 35241;
    ComputerCommand(t.g);
    EXPECT_EQ(t.Text(3), "End of game in 3724.1 years");
    EXPECT_EQ(t.At(16, 3).fg, 3);
    EXPECT_EQ(t.Text(4), "You have 200.0 years to complete");
    EXPECT_EQ(t.Text(5), "your mission.");
    // The sentence is cut at column 40, in the middle of its last word.
    EXPECT_EQ(t.Row(7), "Computer cannot give you more informatio");
  }
  {
    ProbeGame t;
    t.con.SetLanguage(english);
    ProbeCommand(t.g);
    EXPECT_EQ(t.Row(1), "Kipick at   Energy   Torpedo   Shield   ");
    EXPECT_EQ(t.Row(2), "   3-4         400       5        120   ");
    EXPECT_EQ(t.g.PendingMessage.text, " Probe thanks you for your trust ");
    // Emptying the quadrant makes the second probe a refusal, which gives the other English
    // message.
    SetQuadrant(t.g, 5, 5, 0, 0, 0);
    ProbeCommand(t.g);
    EXPECT_EQ(t.g.PendingMessage.text, "* * * No Kipick Here * * *");
  }
  {
    TestGame t;
    t.con.SetLanguage(english);
    t.g.DeviceDamage[16] = 12;
    DamageReport(t.g);
    EXPECT_EQ(t.Row(1).find("* * * * Damage * * * *"), 8u);
    EXPECT_EQ(t.Text(3), "Engine   OK        MegaShield  OK");
    EXPECT_EQ(t.Row(4), "Light    OK        Life Consum 12 months");
    EXPECT_EQ(t.Text(8), "Computer OK");
  }
}

}  // namespace
