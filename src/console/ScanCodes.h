// PC set-1 scan codes of the keys the game uses, and the key that types a character.
#pragma once
#include <cstdint>

namespace scan {
inline constexpr uint8_t kEscape = 1, kBackspace = 14, kTab = 15, kEnter = 28, kSpace = 57;
inline constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                         kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
inline constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr uint8_t kRelease = 128;
}  // namespace scan

// The scan code of the key that types CP437 character c on a French-less US layout (letters,
// digits and punctuation by their key; accented letters and others on no key report 0).
constexpr uint8_t ScanCodeOfChar(int c) {
  constexpr char kRow1[] = "1234567890-=";  // codes 2..13
  constexpr char kRow1S[] = "!@#$%^&*()_+";
  constexpr char kRow2[] = "qwertyuiop[]";  // codes 16..27
  constexpr char kRow2S[] = "QWERTYUIOP{}";
  constexpr char kRow3[] = "asdfghjkl;'`";  // codes 30..41
  constexpr char kRow3S[] = "ASDFGHJKL:\"~";
  constexpr char kRow4[] = "\\zxcvbnm,./";  // codes 43..53
  constexpr char kRow4S[] = "|ZXCVBNM<>?";
  if (c == 27) return scan::kEscape;
  if (c == 8) return scan::kBackspace;
  if (c == 9) return scan::kTab;
  if (c == 13 || c == 10) return scan::kEnter;
  if (c == ' ') return scan::kSpace;
  for (int i = 0; i < 12; ++i) {
    if (c == kRow1[i] || c == kRow1S[i]) return static_cast<uint8_t>(2 + i);
    if (c == kRow2[i] || c == kRow2S[i]) return static_cast<uint8_t>(16 + i);
    if (c == kRow3[i] || c == kRow3S[i]) return static_cast<uint8_t>(30 + i);
  }
  for (int i = 0; i < 11; ++i)
    if (c == kRow4[i] || c == kRow4S[i]) return static_cast<uint8_t>(43 + i);
  if (c == '*') return 55;
  return 0;
}

// The control character a key types on the PC though no text comes with it (Enter, Backspace,
// Escape), or -1.
constexpr int ControlCharOfScan(uint8_t scan) {
  if (scan == scan::kEnter) return 13;
  if (scan == scan::kBackspace) return 8;
  if (scan == scan::kEscape) return 27;
  return -1;
}
