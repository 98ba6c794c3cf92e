// Playing in a window: the font, the window front-end and the console on it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/window/WindowFrontend.h"

struct WindowOptions {
  std::string fontPath;  // --font FILE; empty for the font of an installed Debian package
};

// The font read and the window opened; nothing when either cannot be had, the reason printed on
// standard error.
struct OpenedWindow {
  GlyphTable font;
  std::unique_ptr<WindowFrontend> window;
};
std::optional<OpenedWindow> OpenWindow(const WindowOptions& options);
