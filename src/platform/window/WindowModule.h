// The window front-end as a module of its own (nebulox-window.so) that the program loads only
// when the player asks for a window, so a game in the terminal maps neither SDL nor any X
// library. The module shows one symbol, this record; everything else stays inside it.
#pragma once
#include <cstdint>

#include "console/Frontend.h"
#include "console/Screen.h"

// Changes whenever what passes between the program and the module does: this record, Frontend,
// Screen, or the key actions.
inline constexpr uint32_t kWindowModuleInterface = 3;

struct WindowModule {
  // First, and never moved, so a program can tell a module of another build before calling it.
  uint32_t interface;
  const char* version;  // the game's version the module was built with
  // Reads the font (fontPath, or "" for the font of an installed package) into font and opens
  // the window, which the caller then owns. Nothing when either cannot be had; the reason is
  // printed on standard error. desktop: started from the desktop's menu (WindowOptions).
  Frontend* (*open)(const char* fontPath, bool desktop, GlyphTable& font);
};

inline constexpr const char* kWindowModuleSymbol = "nebulox_window_module";
extern "C" const WindowModule nebulox_window_module;
