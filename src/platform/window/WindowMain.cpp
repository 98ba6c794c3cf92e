/*
 * Reads the font before opening the window, so a font failure returns with no window ever created.
 */
#include "platform/window/WindowMain.h"

#include <cstdio>

#include "platform/render/FontFile.h"

std::optional<OpenedWindow> OpenWindow(const WindowOptions& options) {
  std::string error, note;
  std::optional<GlyphTable> font = ReadScreenFont(options.fontPath, error, note);
  if (!font) {
    std::fprintf(stderr, "nebulox: font: %s\n", error.c_str());
    return std::nullopt;
  }
  // A note comes with a font that was read, so it is printed and the opening goes on.
  if (!note.empty()) std::fprintf(stderr, "nebulox: font: %s\n", note.c_str());
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open(error);
  if (!window) {
    std::fprintf(stderr, "nebulox: %s\n", error.c_str());
    return std::nullopt;
  }
  return OpenedWindow{*font, std::move(window)};
}
