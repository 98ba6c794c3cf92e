/*
 * Plays the game from fuzz input. Whenever the scripted front-end waits, AtWait checks the state
 * and the screen, then, if no actions are queued, has Feed turn the next input bytes into keys.
 * Screens are recognised by their text at fixed places, so the checks depend on the game's wording
 * and layout. A broken rule ends in Fail, which prints the state and aborts.
 */
#include "FuzzedPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "GameInvariants.h"
#include "PrivateDirectory.h"
#include "console/ScanCodes.h"

namespace {

// A ch of -1 marks a key sent without a character; Escape is listed both ways.
struct Key {
  uint8_t scan;
  int ch;
};
constexpr Key kKeys[] = {
    {scan::kEnter, 13},
    {scan::kEscape, -1},
    {scan::kEscape, 27},
    {scan::kUp, -1},
    {scan::kDown, -1},
    {scan::kLeft, -1},
    {scan::kRight, -1},
    {scan::kHome, -1},
    {scan::kEnd, -1},
    {scan::kPgUp, -1},
    {scan::kPgDn, -1},
    {scan::kBackspace, 8},
    {scan::kSpace, ' '},
    {ScanCodeOfChar('o'), 'o'},
    {ScanCodeOfChar('O'), 'O'},
    {ScanCodeOfChar('n'), 'n'},
    {ScanCodeOfChar('N'), 'N'},
    {ScanCodeOfChar('1'), '1'},
    {ScanCodeOfChar('0'), '0'},
    {ScanCodeOfChar('-'), '-'},
    {scan::kF1, -1},
};
constexpr Key kArrows[] = {
    {scan::kUp, -1}, {scan::kDown, -1}, {scan::kLeft, -1}, {scan::kRight, -1}};

// Whole answers worth typing that digits alone rarely make.
constexpr std::string_view kWords[] = {
    "help",  "exit",       "HELP",   "",    " 7",   "$12", "$FFFF", "+3", "1e3", "12a", "99999",
    "65536", "4294967296", "-32768", "0.5", "-0.5", ".",   "o",     "n",  "12:", ":30", "25:61",
};
constexpr std::string_view kChars = "0123456789-.:$+ onON";

// A command prompt: "Commande ? " at (5, 12) with the cursor after it, or the menu's title bar.
constexpr std::string_view kPrompt = "Commande ? ";
constexpr std::string_view kMenuTitles = "Vaisseau Arme Bouclier ";

// Compares one byte per cell, so it suits plain ASCII text only; RowHolds searches the row's UTF-8
// text instead.
bool CellsRead(const Console& con, int column, int row, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (con.At(column + static_cast<int>(i), row).ch != static_cast<uint8_t>(text[i])) return false;
  return true;
}

bool RowHolds(const Console& con, int row, std::string_view utf8) {
  return con.RowText(row).find(utf8) != std::string::npos;
}

}  // namespace

FuzzedPlayer::FuzzedPlayer(FuzzInput input, std::size_t maxKeyEvents)
    : input_(input), maxKeyEvents_(maxKeyEvents) {
  // The callback keeps this object's address, so the player must stay where it was built while
  // front_ can still wait.
  front_.onWait = [this](const Screen&, bool wantsInput) { AtWait(wantsInput); };
}

void FuzzedPlayer::AtWait(bool wantsInput) {
  // Kept for RanOut, which runs after the wait and must know what kind it was.
  waitWantedInput_ = wantsInput;
  // Without a game state the waits are still fed, but nothing is checked.
  if (g_ != nullptr) {
    if (typedOnly_ && g_->settings.Commande_Affichage == 0) g_->settings.Commande_Affichage = 1;
    if (wantsInput && AtCommandPrompt()) CheckAtPrompt();
    CountEndScreens();
  }
  if (script_.PendingActions() == 0) Feed();
}

void FuzzedPlayer::RanOut(const ScriptOutOfInput& e) const {
  // Only a wait for the player's next key may find the input used up.
  if (!waitWantedInput_ || script_.PendingActions() != 0)
    Fail(std::string("the game lost its way: ") + e.what());
}

// One step of the input: a typed line, a key, a key at a moment to come (during a pause), an
// arrow held for a while, or a single character.
void FuzzedPlayer::Feed() {
  // The budget is tested before a step, not within it, so a typed line may carry actionsFed_ past
  // maxKeyEvents_.
  if (input_.Empty() || actionsFed_ >= maxKeyEvents_) return;
  std::size_t before = script_.PendingActions();
  uint8_t op = input_.Byte();
  switch (op % 8) {
    case 0:
    case 1:
    case 2:
      TypeNumber();
      break;
    case 3:
      script_.TypeLine(kWords[input_.Byte() % std::size(kWords)]);
      break;
    case 4:
    case 5: {
      Key k = kKeys[input_.Byte() % std::size(kKeys)];
      script_.Tap(k.scan, k.ch);
      break;
    }
    case 6: {
      // Between 0 and 2550 clock units ahead. The delay byte is read before the key byte; swapping
      // them would change what saved inputs play.
      int64_t at = script_.Now() + 10 * int64_t{input_.Byte()};
      Key k = kKeys[input_.Byte() % std::size(kKeys)];
      script_.TapAt(at, k.scan, k.ch);
      break;
    }
    default:
      // Only op % 8 == 7 gets here, and the top bit then chooses: 0x87 holds an arrow, 0x07 types
      // one character.
      if (op & 0x80) {
        int64_t at = script_.Now() + 10 * int64_t{input_.Byte() % 16};
        Key k = kArrows[input_.Byte() % std::size(kArrows)];
        script_.PressAt(at, k.scan, k.ch);
        // The extra 10 keeps the release after the press even when the byte is 0.
        script_.ReleaseAt(at + 10 + 10 * int64_t{input_.Byte()}, k.scan);
      } else {
        script_.Type(kChars.substr(input_.Byte() % kChars.size(), 1));
      }
  }
  // Counts queued actions rather than steps, so a long line uses up more of the budget than a
  // single tap.
  actionsFed_ += script_.PendingActions() - before;
}

void FuzzedPlayer::TypeNumber() {
  // The byte serves twice: its remainder by 6 picks the form and, in case 0, its quotient is the
  // number, so 252 types 42.
  uint8_t form = input_.Byte();
  std::string text;
  switch (form % 6) {
    case 0:
      text = std::to_string(form / 6);
      break;  // 0..42: the commands and their neighbours
    case 1:
      text = std::to_string(input_.Byte());
      break;
    case 2:
      text = std::to_string(input_.Word());
      break;
    case 3:
      text = "-" + std::to_string(input_.Byte());
      break;
    case 4: {
      uint8_t whole = input_.Byte();
      // The fraction is not padded: bytes 3 and 105 type 3.5, not 3.05. Minutes below are treated
      // alike.
      text = std::to_string(whole) + "." + std::to_string(input_.Byte() % 100);
      break;
    }
    default: {
      uint8_t hours = input_.Byte() % 24;
      text = std::to_string(hours) + ":" + std::to_string(input_.Byte() % 60);
    }
  }
  script_.TypeLine(text);
}

bool FuzzedPlayer::AtCommandPrompt() const {
  const Console& con = g_->con;
  if (con.Columns() != 40) return false;
  if (CellsRead(con, 1, 11, kMenuTitles)) return true;
  // The prompt's 11 characters fill columns 5 to 15, so 16 is the first place the cursor can stand
  // after it.
  return con.CursorRow() == 12 && con.CursorColumn() >= 16 && CellsRead(con, 5, 12, kPrompt);
}

void FuzzedPlayer::CheckAtPrompt() {
  ++promptChecks_;
  if (std::string broken = BrokenInvariant(*g_); !broken.empty()) Fail(broken);
}

FuzzedPlayer::EndScreen FuzzedPlayer::EndScreenShown() const {
  const Console& con = g_->con;
  if (con.Columns() != 80) return EndScreen::kNone;
  // Both rows must match, so a screen only partly drawn is not taken for an end screen.
  if (RowHolds(con, 3, "Bienvenue Amiral") && RowHolds(con, 21, "Longue vie"))
    return EndScreen::kVictory;
  if (RowHolds(con, 2, "Echec Cuisant") && RowHolds(con, 21, "Appuyer sur une touche"))
    return EndScreen::kDefeat;
  return EndScreen::kNone;
}

// An end screen is a new one when it is of the other kind, or when the screen was drawn again
// after a key (the alarm's message aside, the only writing an end screen ever sees).
void FuzzedPlayer::CountEndScreens() {
  // The count is per game, so it starts afresh when gamesStarted moves on.
  if (g_->gamesStarted != game_) {
    game_ = g_->gamesStarted;
    endScreens_ = 0;
    lastEnd_ = EndScreen::kNone;
  }
  const Console& con = g_->con;
  EndScreen shown = EndScreenShown();
  // Forgets the kind shown but keeps endScreens_, so another end screen after the replay question
  // fails unless a new game has begun.
  if (shown == EndScreen::kNone || RowHolds(con, 22, "Voulez-vous rejouer")) {
    lastEnd_ = EndScreen::kNone;
    return;
  }
  bool redrawn = KeyEvents() > keysAtEnd_ && con.Version() != endVersion_ &&
                 !RowHolds(con, 12, "Il est l'heure");
  // A first victory screen brings endScreens_ to 1; waiting on it again with no key adds nothing;
  // a defeat screen in the same game makes it 2 and fails.
  if (shown != lastEnd_ || redrawn) {
    ++endScreensSeen_;
    if (++endScreens_ > 1) Fail("a second end screen in one game");
  }
  lastEnd_ = shown;
  // Updated at each wait on an end screen, so the next comparison sees only keys and drawing since
  // this one.
  endVersion_ = con.Version();
  keysAtEnd_ = KeyEvents();
}

void FuzzedPlayer::Fail(const std::string& what) const {
  // The directory is left explicitly because abort runs no destructors.
  PrivateDirectory().Leave();
  std::fprintf(stderr, "\nNebulox invariant failed: %s\n", what.c_str());
  if (g_ != nullptr) {
    std::fprintf(stderr, "%s", DescribeState(*g_).c_str());
    std::fprintf(stderr, "screen:\n");
    for (int row = 1; row <= Screen::kRows; ++row)
      std::fprintf(stderr, "%2d|%s|\n", row, g_->con.RowText(row).c_str());
  }
  std::abort();
}
