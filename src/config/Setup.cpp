/*
 * Asks for three settings one after the other, storing each answer in g.settings as it comes, and
 * calls WriteSetup once, after the last answer.
 */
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

  // TRANSLATORS: the line above the setting's name as Nebulox.ini writes it ("Wait=").
  con.WriteText(con.Say(Tr("col 40", "Valeur actuelle en centiseconde de"_cp)));
  con.WriteNewLine();
  con.WriteText("Wait="_cp);
  con.SetForeground(kLightBlue);
  con.WriteNumber(g.settings.Wait);
  con.WriteNewLine();
  con.SetForeground(kLightGrey);

  con.WriteText(con.Say(Tr("col 32", "Nouvelle valeur : "_cp)));
  g.settings.Wait = ReadInColour(g, kYellow, ReadCommandNumber);

  // Result 2 is the second option, Par Clavier; any other result stores kMenuCommands.
  bool typed = ChooseOption(g, con.Say(Tr("col 40 centred", "Commande"_cp)),
                            con.Say(Tr("col 40 centred", "Par Menu"_cp)),
                            con.Say(Tr("col 40 centred", "Par Clavier"_cp))) == 2;
  g.settings.Commande_Affichage = typed ? kTypedCommands : kMenuCommands;
  // Présent comes first here, so result 2 means Absent and is stored as 1: the field holds 1 when
  // KipickDur is absent, whatever its name suggests.
  bool absent = ChooseOption(g, con.Say(Tr("col 40 centred", "KipickDur"_cp)),
                             con.Say(Tr("col 40 centred", "Présent"_cp)),
                             con.Say(Tr("col 40 centred", "Absent"_cp))) == 2;
  g.settings.Existe_Kipick_Dur = absent ? 1 : 0;

  WriteSetup(g);
}
