#include "hazards/EndOfGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "console/Palette.h"
#include "console/Text.h"
#include "core/Saturate.h"
#include "screens/Messages.h"

namespace {

int32_t Round(double x) {
  return static_cast<int32_t>(std::round(x));
}

// Each line of the text in the game's language, each ended by a new line.
void Lines(Console& con, catalogue::MarkedText text) {
  std::string_view rest = con.Say(text);
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    con.WriteText(rest.substr(0, end));
    con.WriteNewLine();
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
}

}  // namespace

void EnergyCheck(GameState& g) {
  const int16_t otherBefore = g.OtherEnergy;
  // The sums stop at the field's bounds, so a ship hit far below zero stays below; the total is
  // compared as signed: a negative total is never capped.
  g.TotalEnergy = SaturateInt16(int32_t{g.ShieldEnergy} + g.OtherEnergy);
  if (g.AlertLevel == kEconomyMode) g.TotalEnergy = SaturateInt16(int32_t{g.TotalEnergy} + 25);
  if (int32_t{g.TotalEnergy} > int32_t{g.settings.MaxEnergy})
    g.TotalEnergy = static_cast<int16_t>(g.settings.MaxEnergy);
  // The shield steps towards its share by one per cent of the other energy; at the target it
  // steps down, so it never settles.
  int32_t target = Round(g.TotalEnergy * (g.ShieldRate / 100.0));
  int32_t direction = g.ShieldEnergy < target ? 1 : -1;
  int32_t step = Round(otherBefore * 0.01);
  int32_t shield = std::max<int32_t>(g.ShieldEnergy + direction * step, 0);
  g.ShieldEnergy =
      static_cast<int16_t>(std::min<int32_t>(shield, std::numeric_limits<int16_t>::max()));
  g.OtherEnergy = SaturateInt16(int32_t{g.TotalEnergy} - g.ShieldEnergy);
  // One end screen per game: the defeat comes first and sets GameOver.
  if (g.GameOver == 0 && g.OtherEnergy < 0) DefeatScreen(g);
  if (g.GameOver == 0 && g.KipicksLeft == 0) VictoryScreen(g);
  g.RedrawWanted = 1;
}

void VictoryScreen(GameState& g) {
  Console& con = g.con;
  con.SetScreenMode(80);
  con.ClearScreen();
  con.SetForeground(Blinking(kCyan));
  con.WriteNewLine();
  con.WriteNewLine();
  WriteCentredWide(g, con.Say(Tr("col 80 centred", "Bienvenue Amiral"_cp)));
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  Lines(con, Tr("lines 16x79",
                "   Nous avons appris votre succès dès votre retour et nous tenons à vous en\n"
                "féliciter. A aucun moment, nous n'avons douté de votre capacité. La rapidité\n"
                "et la sagesse avec lesquelles vous avez rempli votre mission nous ont poussé\n"
                "à vous nommer Amiral de toutes les flottes terriennes. Encore Bravo Amiral.\n"
                "\n"
                "   En ce qui concerne les méchants Kipics, nous venons d'apprendre que\n"
                "devant les dommages qu'un seul de nos navires pouvait leur faire subir,\n"
                "je me félicite de vous informer qu'ils ont décidé de signer un traiter de\n"
                "paix éternelle avec nous. Jusqu'ici, ils n'ont jamais remis en cause leur\n"
                "honneur. Vous savez donc tout comme moi qu'on pourra leur faire une totale\n"
                "confiance.\n"
                "\n"
                "   En ce qui vous concerne, vous organiserez dorénavant la défense de toute\n"
                "notre flotte dont vous aurez la gestion exclusive tout au long de votre vie.\n"
                "L'Empereur lui-même viendra d'ailleurs vous congratuler à ce propos.\n"
                "\n"_cp));
  con.SetForeground(kLightRed);
  WriteCentredWide(g, con.Say(Tr("col 80 centred", "Longue vie à l'Amiral"_cp)));
  con.SetForeground(kLightGrey);
  g.GameOver = 1;
  // The key is left for the play-again question, which lets it go by.
  con.WaitAnyKey();
  con.FlushKeys();
  con.WaitKeyAvailable();
}

void DefeatScreen(GameState& g) {
  Console& con = g.con;
  g.GameOver = 1;
  con.SetScreenMode(80);
  con.ClearScreen();
  con.SetForeground(Blinking(kLightCyan));
  con.WriteNewLine();
  WriteCentredWide(g, con.Say(Tr("col 80 centred", "Echec Cuisant"_cp)));
  con.SetForeground(kLightGrey);
  con.WriteNewLine();
  Lines(con, Tr("lines 9x79",
                "  Vous nous avez fortement déçu Commandant. D'ailleurs, pourquoi je dis\n"
                "Commandant. On a décidé de vous rétrograder au rang de Soldat et encore, on\n"
                "est généreux car l'armée manque de balayeur.\n"
                "\n"
                "  A cause de votre échec, nous sommes la risée de tous nos ennemis non\n"
                "seulement au Sénat mais surtout partout chez les Kipicks. Ils ont d'ailleurs\n"
                "décidé de nous déclarer la guerre pour nous apprendre à les espionner sur\n"
                "leur territoire. Par votre faute, toute la paix que nous avons mis des\n"
                "milliers d'années à concrétiser vient de tomber à l'eau à cause de\n"_cp));
  // The word in yellow starts the row that the next line ends: together they fit 79 columns.
  con.SetForeground(kYellow);
  con.WriteText(con.Say(Tr("col =10", "stupidité "_cp)));
  con.SetForeground(kLightGrey);
  Lines(con,
        Tr("col 69", "et encore le mot est trop faible pour que nous exprimions ce que nous\n"_cp));
  Lines(con, Tr("lines 5x79",
                "ressentons.\n"
                "\n"
                "  Désormais, dans l'histoire, votre nom se synonyme d'échec. Partout,\n"
                "on dénoncera les méfaits du Commandant Prodigue.\n"
                "\n"_cp));
  WriteCentredWide(g, con.Say(Tr("col 80 centred", "Adieu Soldat"_cp)));
  con.WriteNewLine();
  WriteCentredWide(g, con.Say(Tr("col 80 centred", "Appuyer sur une touche..."_cp)));
  // A key typed before or during the pause ends the wait at once; it is not taken here.
  con.Pause(g.settings.Wait);
  con.WaitKeyAvailable();
}
