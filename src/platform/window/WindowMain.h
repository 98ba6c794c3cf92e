// Playing in a window: the font, the window front-end and the console on it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/window/WindowFrontend.h"

struct WindowOptions {
  std::string fontPath;  // --font FILE; empty for the font of an installed Debian package
  // Started from the desktop's menu, which shows no standard error: the reason the game cannot
  // start or ends with is shown in a box on the display too.
  bool desktop = false;
};

// The font read and the window opened; nothing when either cannot be had, the reason printed on
// standard error (and shown in a box, for the desktop).
struct OpenedWindow {
  GlyphTable font;
  std::unique_ptr<WindowFrontend> window;
};
std::optional<OpenedWindow> OpenWindow(const WindowOptions& options);
