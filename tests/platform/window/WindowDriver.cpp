// A small program on the window front-end, for the test under a real X server: a test screen
// with blinking text, a line typed with echo, a wait for a typed key with nothing blinking, then
// every key event reported until Escape is released.
//
//   nebulox_window_driver [--font FILE] [--shot FILE.png]
//
// Prints "ready" once the window is open, "line TEXT", "waiting", "key N" for each change of the
// last key event, then "bye", and ends with exit code 0 (closing the window prints "closed" and
// ends with 0 as well).
#include <cstdio>
#include <string>

#include "console/Console.h"
#include "console/Cp437.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "platform/files/DiskFiles.h"
#include "platform/render/Png.h"
#include "platform/window/WindowMain.h"

namespace {
const Glyph kTorpedo = {0, 24, 24, 24, 60, 60, 36, 36, 60, 36, 126, 126, 102, 36, 102, 0};

void TestScreen(Console& con) {
  con.SetScreenMode(40);
  con.SetForeground(14);
  con.SetBackground(1);
  con.WriteText("  Nebulox window test                   "_cp);
  con.SetBackground(0);
  con.MoveCursor(1, 3);
  con.SetForeground(128 + 12);
  con.WriteText("blinking"_cp);
  con.DefineGlyph(220, kTorpedo);
  con.MoveCursor(20, 5);
  con.SetForeground(2);
  con.SetBackground(4);
  con.WriteChar(220);
  con.SetForeground(7);
  con.SetBackground(0);
  con.MoveCursor(1, 7);
  con.WriteText("Nom ? "_cp);
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  WindowOptions options;
  std::string shot;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--font") options.fontPath = argv[i + 1];
    if (a == "--shot") shot = argv[i + 1];
  }
  std::optional<OpenedWindow> opened = OpenWindow(options);
  if (!opened) return 2;
  DiskFiles disk(Owners::kKept);
  Console con(*opened->window, disk);
  con.SetDefaultFont(opened->font);
  con.SetCloseHook([&] {
    std::printf("closed\n");
    con.Exit(0);
  });
  std::printf("ready\n");
  TestScreen(con);
  std::printf("line %s\n", cp437::ToUtf8(con.ReadLine()).c_str());
  con.MoveCursor(1, 3);
  con.SetForeground(7);
  con.WriteText("Une touche ?"_cp);
  std::printf("waiting\n");
  con.GetKey();
  uint8_t last = con.LastKeyEvent();
  while (last != scan::kEscape + scan::kRelease) {
    con.FlushKeys();
    uint8_t k = con.LastKeyEvent();
    if (k != last) std::printf("key %d\n", k);
    last = k;
  }
  std::string error;
  if (!shot.empty() && !WritePng(con, shot, BlinkPhase{}, error))
    std::printf("shot: %s\n", error.c_str());
  std::printf("bye\n");
  con.Exit(0);
}
