#include "screens/Messages.h"

#include <string>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Looks.h"

namespace {
constexpr int kMessageRow = 11;
constexpr int kMessageCells = 160;  // rows 11 to 14 of the 40-column screen
constexpr std::size_t kTextLimit = 255;

}  // namespace

void ClearMessageArea(GameState& g) {
  UseLook(g.con, look::kPlainText);
  g.con.MoveCursor(1, kMessageRow);
  g.con.WriteText(std::string(kMessageCells, ' '));
  g.con.MoveCursor(1, kMessageRow);
}

// A text too wide for the row gives a column below 1: the cursor stays where it was.
void WriteCentred(GameState& g, int row, std::string_view text) {
  g.con.MoveCursor(20 - static_cast<int>(text.size() / 2), row);
  g.con.WriteText(text);
  g.con.WriteNewLine();
}

void WriteCentredWide(GameState& g, std::string_view text) {
  g.con.MoveCursor(40 - static_cast<int>(text.size() / 2), g.con.CursorRow());
  g.con.WriteText(text);
  g.con.WriteNewLine();
}

void SetPendingMessage(GameState& g, std::string_view text) {
  g.PendingMessage.flag = 1;
  g.PendingMessage.text = std::string(text.substr(0, kTextLimit));
}

std::string YearsText(const Console& con, uint16_t tenths) {
  // TRANSLATORS: years with one decimal, the point as in French: "6553.5 ans".
  return con.Say(Tr("col 13 %=4,1", "%1$s.%2$s ans"_cp),
                 {NumberText(tenths / 10u), NumberText(tenths % 10u)});
}

void ShowPendingMessageAtPrompt(GameState& g) {
  ClearMessageArea(g);
  if (g.PendingMessage.flag == 0) return;
  UseLook(g.con, look::kPromptMessage);
  WriteCentred(g, kMessageRow, g.PendingMessage.text);
  UseLook(g.con, look::kPlainText);
  g.PendingMessage.flag = 0;
  // In typed mode the message stays on row 11 while the player types on row 12.
  if (g.settings.Commande_Affichage == kMenuCommands) g.con.Pause(g.settings.Wait);
}

void ShowPendingMessageInKipickTurn(GameState& g) {
  if (g.PendingMessage.flag == 0) return;
  g.PendingMessage.flag = 0;
  ClearMessageArea(g);
  UseLook(g.con, look::kKipickMessage);
  WriteCentred(g, 12, g.PendingMessage.text);
  g.con.Pause(g.settings.Wait / 2);
  UseLook(g.con, look::kPlainText);
}
