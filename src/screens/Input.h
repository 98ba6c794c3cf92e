// Numbers typed at the keyboard, and the two-option chooser.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/Palette.h"
#include "core/GameState.h"

uint16_t ReadCommandNumber(GameState& g);
double ReadRealNumber(GameState& g);
uint8_t ReadByteNumber(GameState& g);
// A number asked at a question: the answer typed in the colour given with one of the readers
// above, then the text goes back to light grey.
template <class Number>
Number ReadInColour(GameState& g, int colour, Number (*read)(GameState&)) {
  g.con.SetForeground(colour);
  Number value = read(g);
  g.con.SetForeground(kLightGrey);
  return value;
}
// The answers to a yes-or-no question, by the letter of the game's language (either case):
// O or N in French, Y or N in English.
bool IsYes(Console& con, uint8_t key);
bool IsNo(Console& con, uint8_t key);
int ChooseOption(GameState& g, std::string_view title, std::string_view first,
                 std::string_view second);
