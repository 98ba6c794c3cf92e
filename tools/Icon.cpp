// The game's icon, drawn by the game itself: a corner of the sector view where the Endurci fires
// a torpedo at a Kipick, past a star, in the game's own glyphs and colours.
//
//   nebulox_icon [--font FILE] SIZE OUT.png
//
// SIZE is 64, 128 or 256: the 64 x 64 pixels of four 40-column cells by four rows, each pixel
// repeated, so the icon keeps the screen's crisp edges at every size.
#include <cstdio>
#include <optional>
#include <string>

#include "console/Console.h"
#include "console/Palette.h"
#include "core/GameState.h"
#include "platform/files/DiskFiles.h"
#include "platform/render/FontFile.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/script/ScriptFrontend.h"
#include "screens/Drawings.h"
#include "screens/Layout.h"
#include "screens/SectorView.h"

namespace {

constexpr int kCell = 16;           // a 40-column cell is 16 x 16 pixels
constexpr int kLeft = 2, kTop = 1;  // the first sector column and row shown
constexpr int kCellsShown = 4;

// Sectors kLeft, kLeft + 1 across and kTop to kTop + 3 down, as the torpedo leaves the ship.
void DrawScene(GameState& g) {
  g.con.SetScreenMode(40);
  g.SectX = kLeft + 1;
  g.SectY = kTop + 3;
  g.SectorGrid[g.SectX][g.SectY] = kEndurci;
  g.SectorGrid[kLeft + 1][kTop] = kKipick;
  g.SectorGrid[kLeft][kTop + 1] = kStar;
  ApplyDrawings(g);
  DrawSectorView(g);
  // The torpedo in flight and the ship that fired it, as the torpedo command draws them.
  g.con.SetForeground(kGreen);
  g.con.SetBackground(kRed);
  g.con.MoveCursor(SectorColumn(kLeft + 1), SectorRow(kTop + 1));
  g.con.WriteChar(g.settings.CodeTorpille);
  g.con.MoveCursor(SectorColumn(g.SectX), SectorRow(g.SectY));
  g.con.WriteChar(g.settings.Code_Endurci);
}

// The square of cells from sector kLeft's cell, scaled by a whole factor.
Picture Icon(const Picture& screen, int size) {
  const int x0 = (SectorColumn(kLeft) - 1) * kCell, y0 = (SectorRow(kTop) - 1) * kCell;
  const int shown = kCellsShown * kCell, scale = size / shown;
  Picture icon;
  icon.Resize(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      icon.argb[static_cast<std::size_t>(y) * size + x] = screen.At(x0 + x / scale, y0 + y / scale);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fontPath;
  int arg = 1;
  if (argc == 5 && std::string(argv[1]) == "--font") {
    fontPath = argv[2];
    arg = 3;
  }
  const int size = argc - arg == 2 ? std::atoi(argv[arg]) : 0;
  if (size != 64 && size != 128 && size != 256) {
    std::fprintf(stderr, "usage: nebulox_icon [--font FILE] 64|128|256 OUT.png\n");
    return 2;
  }
  std::string error, note;
  std::optional<GlyphTable> font = ReadScreenFont(fontPath, error, note);
  if (!font) {
    std::fprintf(stderr, "nebulox_icon: font: %s\n", error.c_str());
    return 2;
  }
  if (!note.empty()) std::fprintf(stderr, "nebulox_icon: font: %s\n", note.c_str());
  ScriptFrontend script;
  DiskFiles disk(Owners::kKept);
  Console con(script, disk);
  con.SetDefaultFont(*font);
  GameState g(con);
  DrawScene(g);
  Picture screen;
  RenderScreen(con, BlinkPhase{}, screen);
  if (!WritePng(Icon(screen, size), argv[arg + 1], error)) {
    std::fprintf(stderr, "nebulox_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
