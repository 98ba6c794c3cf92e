#include "screens/Input.h"

#include <charconv>
#include <cmath>

#include "console/Palette.h"
#include "console/ScanCodes.h"
#include "screens/Messages.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// The text's real value, or none: leading blanks, a sign, digits with a fraction and an exponent.
std::optional<double> RealValue(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (start < text.size() && text[start] == '+') ++start;  // from_chars takes no '+'
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  // Beyond the range of a real (1e999) is no value rather than an infinity.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// One drawing of the chooser with the current choice highlighted.
void DrawChooser(GameState& g, std::string_view title, std::string_view first,
                 std::string_view second, int choice) {
  ClearMessageArea(g);
  g.con.SetForeground(kGreen);
  WriteCentred(g, 11, title);
  std::string_view options[2] = {first, second};
  for (int option = 1; option <= 2; ++option) {
    g.con.SetForeground(option == choice ? kYellow : kLightGrey);
    g.con.SetBackground(option == choice ? kCyan : kBlack);
    WriteCentred(g, 11 + option, options[option - 1]);
  }
  g.con.SetForeground(kLightGrey);
  g.con.SetBackground(kBlack);
}

}  // namespace

std::optional<int64_t> IntegerValue(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return std::nullopt;
  // Decimal numbers are signed 32-bit; hexadecimal ones may use all 32 bits.
  const int64_t limit = hex ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    if (magnitude > limit) return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

uint16_t ReadCommandNumber(GameState& g) {
  std::string line = g.con.ReadLine();
  if (line == "exit") g.con.Close();
  if (line == "help") return 13;
  // Reduced modulo 65536 by the assignment: -1 gives 65535.
  uint16_t value = IntegerValue(line).value_or(0);
  return value;
}

double ReadRealNumber(GameState& g) {
  return RealValue(g.con.ReadLine()).value_or(0.0);
}

uint8_t ReadByteNumber(GameState& g) {
  // Reduced modulo 256: 300 gives 44.
  uint8_t value = IntegerValue(g.con.ReadLine()).value_or(0);
  return value;
}

std::string NumberText(uint16_t value) {
  return std::to_string(value);
}

int ChooseOption(GameState& g, std::string_view title, std::string_view first,
                 std::string_view second) {
  int choice = 1;
  bool done = false;
  uint8_t before = 0, last = 0;
  DrawChooser(g, title, first, second, choice);
  g.con.WaitAnyKey();
  while (!done) {
    if (last != before) DrawChooser(g, title, first, second, choice);
    g.con.FlushKeys();
    before = last;
    last = g.con.LastKeyEvent();
    switch (last) {
      case scan::kEnter:
        done = true;
        break;
      case scan::kUp:
      case scan::kLeft:
        --choice;
        break;
      case scan::kRight:
      case scan::kDown:
        ++choice;
        break;
      default:
        break;
    }
    if (choice > 2) choice = 1;
    if (choice < 1) choice = 2;
    // Each press is handled once, however long the key is held.
    g.con.WaitAnyKey();
  }
  return choice;
}
