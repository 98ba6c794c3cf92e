// The least a C++ curses program pays to start: it names a key with ncursesw's wide-character
// interface, which only libncursesw holds (its other, older half is libtinfo).
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <iostream>

int main() {
  std::cout << curses_version() << ": " << key_name(L'A') << '\n';
}
