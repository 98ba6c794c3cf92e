/*
 * Runs games in an endless loop: NewGame sets one up, TurnLoop plays it, then the player is asked
 * about another. A turn is KipickTurn, then commands until one sets TurnUsed, then the EndOfTurn
 * passes. GameOver, TurnUsed and RedrawWanted in the GameState carry results between these levels,
 * so a command reports back through them rather than by a return value. Leaving goes through
 * ProgramExit, which a "no" and the console's close hook both reach.
 */
#include "program/ProgramFlow.h"

#include <iterator>

#include "config/Config.h"
#include "config/Setup.h"
#include "console/Palette.h"
#include "console/PathText.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "hazards/EndOfTurn.h"
#include "kipick/KipickTurn.h"
#include "program/NewGame.h"
#include "program/RunCarry.h"
#include "screens/Alarm.h"
#include "screens/ClosingScreen.h"
#include "screens/Help.h"
#include "screens/Input.h"
#include "screens/Layout.h"
#include "screens/Menu.h"
#include "screens/Messages.h"
#include "ship/AtomicBomb.h"
#include "ship/Computer.h"
#include "ship/Duration.h"
#include "ship/Laser.h"
#include "ship/LifeConsume.h"
#include "ship/Movement.h"
#include "ship/Radar.h"
#include "ship/Shields.h"
#include "ship/Torpedo.h"

void PlayGames(Console& con, std::optional<uint64_t> seed) {
  GameState g(con);
  g.fixedSeed = seed;
  // The hook keeps a reference to the local g, which stays alive because RunProgram never returns.
  con.SetCloseHook([&g] { ProgramExit(g); });
  // A run brought back at a later game starts from what the games before it left.
  if (std::optional<std::vector<std::string>> carried = con.TakeInherited())
    TakeFromEarlierGames(g, *carried);
  RunProgram(g);
}

std::vector<std::string> GameFiles(Files& files, catalogue::Language language) {
  std::vector<std::string> paths;
  if (std::optional<std::string> config = FindConfig(files)) paths.push_back(*config);
  for (const std::string& path : HelpFilePlaces(files, language)) paths.push_back(path);
  return paths;
}

std::vector<std::string> GameOwnFiles(Files& files) {
  // Written in the current folder, and read beside the Nebulox.ini found on the search path.
  static constexpr const char* kWritten[] = {"Nebulox.ini", "Nebulox.journal"};
  std::vector<std::string> own = GameFiles(files);
  for (const catalogue::Catalogue& language : catalogue::Catalogues())
    for (const std::string& path : HelpFilePlaces(files, &language)) own.push_back(path);
  std::vector<std::string> folders = {""};
  if (std::optional<std::string> config = FindConfig(files))
    folders.emplace_back(pathtext::Parent(*config));
  for (const std::string& folder : folders)
    for (const char* name : kWritten) own.push_back(pathtext::Join(folder, name));
  // A path can appear more than once, as nothing here removes duplicates.
  return own;
}

void RunProgram(GameState& g) {
  g.con.SetScreenMode(80);
  PlayAgainLoop(g);
}

void PlayAgainLoop(GameState& g) {
  for (;;) {
    // The lines are taken before NewGame, which increments gamesStarted: ahead of the third game
    // they say "games 2", so a run resumed there counts up to 3 again and, with a fixed seed, gets
    // the same galaxy seed.
    g.con.InGame(true, CarriedToNextGame(g));
    NewGame(g);
    TurnLoop(g);
    g.con.InGame(false);
    PlayAgainQuestion(g);
  }
}

void PlayAgainQuestion(GameState& g) {
  g.con.WriteText(g.con.Say(Tr("col 40", "Voulez-vous rejouer ? (O/N) "_cp)));
  // Lets the key action that closed the previous screen go by.
  g.con.WaitAnyKey();
  g.con.FlushKeys();
  uint8_t key = g.con.GetKey();
  // Any key that IsNo does not accept starts another game.
  if (IsNo(g.con, key)) ProgramExit(g);
}

void TurnLoop(GameState& g) {
  for (;;) {
    KipickTurn(g);
    // Checked after each half of the turn, so no command is asked for once KipickTurn has ended
    // the game.
    if (g.GameOver == 1) return;
    CommandChain(g);
    if (g.GameOver == 1) return;
    // Escape released as the turn's last key action abandons the game.
    if (g.con.LastKeyEvent() == scan::kEscape + scan::kRelease) return;
  }
}

// Entering command 6 twice and then 15 makes commands 3, so EndOfTurn runs three times after the
// last one. A pass that ends the game stops the rest, and a command that ends it skips them all.
void CommandChain(GameState& g) {
  int commands = 0;
  do {
    CommandPrompt(g);
    ++commands;
    if (g.GameOver == 1) return;
  } while (g.TurnUsed == 0);
  // Every command entered costs one pass, all of them after the command that used the turn.
  for (int pass = 0; pass < commands && g.GameOver == 0; ++pass) EndOfTurn(g);
}

void CommandPrompt(GameState& g) {
  ShowPendingMessageAtPrompt(g);
  g.con.MoveCursor(5, 12);
  g.con.WriteText(g.con.Say(Tr("col 24", "Commande ? "_cp)));
  // Both ways of asking give the same command number: the menu when Commande_Affichage is 0, a
  // typed number otherwise.
  uint16_t number =
      ReadInColour(g, kWhite, g.settings.Commande_Affichage == 0 ? CommandMenu : ReadCommandNumber);
  RunCommand(g, number);
  if (g.GameOver == 0 && g.RedrawWanted == 1) {
    g.RedrawWanted = 0;
    FullRedraw(g);
  }
}

namespace {
// Command 15, "Passer son tour".
void PassTurn(GameState& g) {
  g.TurnUsed = 1;
}

using CommandHandler = void (*)(GameState&);
// The position is the command's number, so an entry added or removed in the middle renumbers those
// after it.
constexpr CommandHandler kCommandTable[] = {
    nullptr,             // 0 is no command
    MoveCommand,         // 1
    DurationCommand,     // 2
    RadarCommand,        // 3
    LaserCommand,        // 4
    TorpedoCommand,      // 5
    RedrawCommand,       // 6
    ComputerCommand,     // 7
    ProbeCommand,        // 8
    ShieldRateCommand,   // 9
    DamageReport,        // 10
    QuitCommand,         // 11
    SetupCommand,        // 12
    HelpCommand,         // 13
    MegaShieldCommand,   // 14
    PassTurn,            // 15
    LifeConsumeCommand,  // 16
    AlarmCommand,        // 17
    AtomicBombCommand,   // 18
};
}  // namespace

// The table has 19 entries, so 18 is the last command and 19 gets the summary; 0 must be refused
// first, its entry being null.
void RunCommand(GameState& g, uint16_t number) {
  if (number >= 1 && number < std::size(kCommandTable))
    kCommandTable[number](g);
  else
    CommandSummary(g);
}

// Clearing TurnUsed keeps the prompt loop going, yet the command still adds a pass in
// CommandChain.
void RedrawCommand(GameState& g) {
  g.con.ClearScreen();
  g.ChartShown = 1;
  FullRedraw(g);
  g.TurnUsed = 0;
}

// Puts back the earlier alarm hook only when AlarmUsed says the game replaced it, then the font
// and the 80-column mode before the closing screen is written. Exit does not return, so code after
// a call to this never runs.
void ProgramExit(GameState& g) {
  if (g.AlarmUsed == 1) g.con.SetAlarmHook(g.SavedAlarmHandler);
  g.con.RestoreFont();
  g.con.SetScreenMode(80);
  WriteClosingScreen(g);
  g.con.SetForeground(kLightGrey);
  g.Galaxy = {};
  g.KipickDurGrid = {};
  g.SectorGrid = {};
  g.con.Exit(0);
}
