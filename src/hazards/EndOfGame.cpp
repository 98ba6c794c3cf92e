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

int32_t Round(double x) { return static_cast<int32_t>(std::round(x)); }

void Lines(Console& con, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    con.WriteText(line);
    con.WriteNewLine();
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
  g.ShieldEnergy = static_cast<int16_t>(std::min<int32_t>(shield, std::numeric_limits<int16_t>::max()));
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
  WriteCentredWide(g, "Bienvenue Amiral");
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  Lines(con, {
      "   Nous avons appris votre succès dès votre retour et nous tenons à vous en"_cp,
      "féliciter. A aucun moment, nous n'avons douté de votre capacité. La rapidité"_cp,
      "et la sagesse avec lesquelles vous avez rempli votre mission nous ont poussé"_cp,
      "à vous nommer Amiral de toutes les flottes terriennes. Encore Bravo Amiral."_cp,
      "",
      "   En ce qui concerne les méchants Kipics, nous venons d'apprendre que"_cp,
      "devant les dommages qu'un seul de nos navires pouvait leur faire subir,",
      "je me félicite de vous informer qu'ils ont décidé de signer un traiter de"_cp,
      "paix éternelle avec nous. Jusqu'ici, ils n'ont jamais remis en cause leur"_cp,
      "honneur. Vous savez donc tout comme moi qu'on pourra leur faire une totale",
      "confiance.",
      "",
      "   En ce qui vous concerne, vous organiserez dorénavant la défense de toute"_cp,
      "notre flotte dont vous aurez la gestion exclusive tout au long de votre vie."_cp,
      "L'Empereur lui-même viendra d'ailleurs vous congratuler à ce propos."_cp,
      "",
  });
  con.SetForeground(kLightRed);
  WriteCentredWide(g, "Longue vie à l'Amiral"_cp);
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
  WriteCentredWide(g, "Echec Cuisant");
  con.SetForeground(kLightGrey);
  con.WriteNewLine();
  Lines(con, {
      "  Vous nous avez fortement déçu Commandant. D'ailleurs, pourquoi je dis"_cp,
      "Commandant. On a décidé de vous rétrograder au rang de Soldat et encore, on"_cp,
      "est généreux car l'armée manque de balayeur."_cp,
      "",
      "  A cause de votre échec, nous sommes la risée de tous nos ennemis non"_cp,
      "seulement au Sénat mais surtout partout chez les Kipicks. Ils ont d'ailleurs"_cp,
      "décidé de nous déclarer la guerre pour nous apprendre à les espionner sur"_cp,
      "leur territoire. Par votre faute, toute la paix que nous avons mis des",
      "milliers d'années à concrétiser vient de tomber à l'eau à cause de"_cp,
  });
  con.SetForeground(kYellow);
  con.WriteText("stupidité "_cp);
  con.SetForeground(kLightGrey);
  Lines(con, {
      "et encore le mot est trop faible pour que nous exprimions ce que nous",
      "ressentons.",
      "",
      "  Désormais, dans l'histoire, votre nom se synonyme d'échec. Partout,"_cp,
      "on dénoncera les méfaits du Commandant Prodigue."_cp,
      "",
  });
  WriteCentredWide(g, "Adieu Soldat");
  con.WriteNewLine();
  WriteCentredWide(g, "Appuyer sur une touche...");
  // A key typed before or during the pause ends the wait at once; it is not taken here.
  con.Pause(g.settings.Wait);
  con.WaitKeyAvailable();
}
