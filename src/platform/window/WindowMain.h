// Playing in a window: the font, the window front-end and the console on it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/Console.h"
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

// Opens the window, makes the font the screen's default and runs play on a console shown in the
// window. The program ends inside (play ends it through the console, or returns and it ends
// with code 0); it comes back only when the font or the window cannot be had, with exit code 2,
// the reason printed on standard error.
int RunInWindow(const WindowOptions& options, const std::function<void(Console&)>& play);
