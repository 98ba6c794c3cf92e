// The 16 colours of the text palette, by their names on the PC. A foreground above 15 blinks in
// colour c mod 16; a background is one of the first eight (kBlack to kLightGrey), taken mod 8.
#pragma once

enum PcColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A foreground that blinks in the given colour (Blinking(kLightMagenta) is 141).
constexpr int Blinking(int colour) {
  return colour + 128;
}
