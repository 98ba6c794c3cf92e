/*
 * Turns a curses key code into a PC key press in two steps: F1 to F10 are computed from their
 * position in the range, and other codes are looked up in a table. A code found in neither gives
 * no action, which the caller skips.
 */
#include "platform/terminal/TermKeys.h"

#include "console/ScanCodes.h"
#include "platform/terminal/Curses.h"

namespace terminal {
namespace {

// Marks a key that types nothing; 0 or above would be taken as a character.
constexpr int kNoChar = -1;
constexpr int kEnterChar = 13, kBackspaceChar = 8;

struct FunctionKey {
  int curses;
  uint8_t scan;
  int ch;
};

// The keypad's corners (A1, A3, C1, C3) and centre (B2) are the PC's keypad keys.
constexpr FunctionKey kFunctionKeys[] = {
    {KEY_ENTER, scan::kEnter, kEnterChar},
    {KEY_BACKSPACE, scan::kBackspace, kBackspaceChar},
    {KEY_HOME, scan::kHome, kNoChar},
    {KEY_A1, scan::kHome, kNoChar},
    {KEY_UP, scan::kUp, kNoChar},
    {KEY_PPAGE, scan::kPgUp, kNoChar},
    {KEY_A3, scan::kPgUp, kNoChar},
    {KEY_LEFT, scan::kLeft, kNoChar},
    {KEY_B2, 76, kNoChar},
    {KEY_RIGHT, scan::kRight, kNoChar},
    {KEY_END, scan::kEnd, kNoChar},
    {KEY_C1, scan::kEnd, kNoChar},
    {KEY_DOWN, scan::kDown, kNoChar},
    {KEY_NPAGE, scan::kPgDn, kNoChar},
    {KEY_C3, scan::kPgDn, kNoChar},
    {KEY_IC, scan::kInsert, kNoChar},
    {KEY_DC, scan::kDelete, kNoChar},
    {KEY_BTAB, scan::kTab, kNoChar},
    {KEY_F(11), 87, kNoChar},
    {KEY_F(12), 88, kNoChar},
};

std::optional<KeyAction> Tap(int64_t time, uint8_t scan, int ch) {
  return KeyAction{time, scan, ch, true};
}

}  // namespace

std::optional<KeyAction> DecodeFunctionKey(uint32_t key, int64_t time) {
  // Both ranges are consecutive, so KEY_F(3) becomes kF1 + 2. The scan codes of F11 and F12 do not
  // continue the run, which is why they stand in the table.
  if (key >= static_cast<uint32_t>(KEY_F(1)) && key <= static_cast<uint32_t>(KEY_F(10)))
    return Tap(time, static_cast<uint8_t>(scan::kF1 + (key - KEY_F(1))), kNoChar);
  // Several curses codes may share a scan code, such as KEY_HOME and KEY_A1, but each code is
  // listed once, so the order of the table does not matter.
  for (const FunctionKey& f : kFunctionKeys)
    if (key == static_cast<uint32_t>(f.curses)) return Tap(time, f.scan, f.ch);
  return std::nullopt;
}

}  // namespace terminal
