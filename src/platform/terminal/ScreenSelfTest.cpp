/*
 * Draws fixed patterns in 80 columns through Screen, waits for a key as the console does, then
 * switches to 40 columns and logs what the front-end reports. The second half bypasses the
 * console's key handling: it presents, waits and polls on the Frontend directly. Helpers that
 * change the colours put back 7 on 0, which the next one relies on.
 */
#include "platform/terminal/ScreenSelfTest.h"

#include <string>
#include <vector>

#include "console/Catalogue.h"
#include "console/Console.h"
#include "console/ScanCodes.h"
#include "console/Screen.h"
#include "console/Text.h"

namespace {

void WriteBar(Screen& s, std::string_view text, int fg, int bg) {
  s.SetForeground(fg);
  s.SetBackground(bg);
  s.MoveCursor(1, 1);
  s.WriteText(text);
  // The text's bytes count as columns, so it must hold one byte per character: 33 bytes in 40
  // columns get 7 spaces.
  for (int c = static_cast<int>(text.size()); c < s.Columns(); ++c) s.WriteChar(' ');
  s.SetForeground(7);
  s.SetBackground(0);
}

// Row 3 + b: the sixteen foregrounds, as hex digits, on background b.
void DrawPalette(Console& con) {
  Screen& s = con;
  for (int bg = 0; bg < 8; ++bg) {
    s.MoveCursor(1, 3 + bg);
    s.WriteText(con.Say(Tr("col 8", "Fond "_cp)));
    s.WriteNumber(bg);
    s.MoveCursor(10, 3 + bg);
    s.SetBackground(bg);
    for (int fg = 0; fg < 16; ++fg) {
      s.SetForeground(fg);
      s.WriteChar(static_cast<uint8_t>("0123456789ABCDEF"[fg]));
    }
    s.SetForeground(7);
    s.SetBackground(0);
  }
  s.MoveCursor(1, 12);
  // Adding 16 to a foreground asks for blinking, here in colour 14.
  s.SetForeground(16 + 14);
  s.WriteText(con.Say(Tr("col 80", "Clignotant"_cp)));
  s.SetForeground(7);
}

// Rows 14 to 17: codes 0..255, 64 a row.
void DrawGlyphs(Console& con) {
  Screen& s = con;
  for (int code = 0; code < 256; ++code) {
    // Code 200, for example, lands in column 1 + 8 = 9 of row 14 + 3 = 17.
    s.MoveCursor(1 + code % 64, 14 + code / 64);
    s.WriteChar(static_cast<uint8_t>(code));
  }
  s.MoveCursor(1, 19);
  s.WriteText(con.Say(Tr("col 80", "Accents : éèàçùôâêîûëïü ÉÇ"_cp)));
  s.MoveCursor(1, 25);
  s.WriteText(con.Say(Tr("col 80", "Ligne 25"_cp)));
}

// One line per key; the cursor stays at the end of the last one.
void LogKey(Screen& s, const KeyAction& a) {
  // Breaking the line before an entry, not after it, leaves no blank line ahead of the first key.
  if (s.CursorColumn() > 1) s.WriteNewLine();
  std::string line = "scan " + std::to_string(a.scan) + " car " + std::to_string(a.ch);
  s.WriteText(line);
  // Keys without a character (-1) and control codes show only as numbers.
  if (a.ch >= 32) {
    s.WriteText(" '");
    s.WriteChar(static_cast<uint8_t>(a.ch));
    s.WriteText("'");
  }
}

void WaitForKeys(Frontend& fe, const Screen& s, std::vector<KeyAction>& keys) {
  keys.clear();
  // A wait may end with no key to report, so it is repeated until the poll delivers one.
  while (keys.empty()) {
    fe.Present(s);
    fe.Wait(kForever, true);
    fe.Poll(keys);
  }
}

}  // namespace

void RunScreenSelfTest(Console& con, Frontend& fe) {
  Screen& s = con;
  s.SetScreenMode(80);
  WriteBar(s, con.Say(Tr("col 80", " Nebulox : essai de l'écran. Appuyez sur une touche."_cp)), 15,
           1);
  DrawPalette(con);
  DrawGlyphs(con);
  con.WaitAnyKey();

  s.SetScreenMode(40);
  WriteBar(s, con.Say(Tr("col 40", "Touches (Échap : fin, ! : erreur)"_cp)), 14, 1);
  s.MoveCursor(1, 3);
  s.ShowCursor(true);
  std::vector<KeyAction> keys;
  for (;;) {
    WaitForKeys(fe, s, keys);
    for (const KeyAction& a : keys) {
      LogKey(s, a);
      // Exit is the only way out of the loop. A release carries another scan code, so only a press
      // of Escape matches.
      if (a.scan == scan::kEscape) con.Exit(0);
      if (a.ch == '!') con.Exit(3, "nebulox: the self-test ended on request with an error exit");
    }
  }
}
