#include "platform/window/WindowMain.h"

#include "console/Printable.h"
#include "platform/render/FontFile.h"

std::optional<OpenedWindow> OpenWindow(const WindowOptions& options) {
  std::string error, note;
  std::optional<GlyphTable> font = ReadScreenFont(options.fontPath, error, note);
  if (!font) {
    printable::ToStderr("nebulox: font: " + error);
    return std::nullopt;
  }
  if (!note.empty()) printable::ToStderr("nebulox: font: " + note);
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open(error);
  if (!window) {
    printable::ToStderr("nebulox: " + error);
    return std::nullopt;
  }
  return OpenedWindow{*font, std::move(window)};
}
