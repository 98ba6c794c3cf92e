#include "config/Setup.h"

#include "config/Config.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Input.h"
#include "screens/Looks.h"
#include "screens/Messages.h"

void SetupCommand(GameState& g) {
  Console& con = g.con;
  ClearMessageArea(g);
  UseLook(con, look::kPlainText);

  con.WriteText("Valeur actuelle en centiseconde de"_cp);
  con.WriteNewLine();
  con.WriteText("Wait="_cp);
  con.SetForeground(kLightBlue);
  con.WriteNumber(g.settings.Wait);
  con.WriteNewLine();
  con.SetForeground(kLightGrey);

  con.WriteText("Nouvelle valeur : "_cp);
  g.settings.Wait = ReadInColour(g, kYellow, ReadCommandNumber);

  bool typed = ChooseOption(g, "Commande"_cp, "Par Menu"_cp, "Par Clavier"_cp) == 2;
  g.settings.Commande_Affichage = typed ? kTypedCommands : kMenuCommands;
  g.settings.Existe_Kipick_Dur =
      ChooseOption(g, "KipickDur"_cp, "Présent"_cp, "Absent"_cp) == 2 ? 1 : 0;

  WriteSetup(g);
}
