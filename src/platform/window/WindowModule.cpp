/*
 * Fills the exported record with a plain function that wraps OpenWindow, its optional result
 * becoming a raw pointer, null on failure.
 */
#include "platform/window/WindowModule.h"

#include "platform/window/WindowMain.h"

namespace {
Frontend* Open(const char* fontPath, bool desktop, GlyphTable& font) {
  WindowOptions options;
  options.fontPath = fontPath;
  options.desktop = desktop;
  std::optional<OpenedWindow> opened = OpenWindow(options);
  if (!opened) return nullptr;
  font = opened->font;
  // Ownership leaves opened here, so the caller must delete it.
  return opened->window.release();
}
}  // namespace

extern "C" __attribute__((visibility("default")))
const WindowModule nebulox_window_module = {kWindowModuleInterface, NEBULOX_VERSION, Open};
