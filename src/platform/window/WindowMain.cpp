/*
 * Reads the font before opening the window, so a font failure ends the start with no window
 * opened; a failure at either step is reported through one helper.
 */
#include "platform/window/WindowMain.h"

#include "console/Printable.h"
#include "platform/render/FontFile.h"

std::optional<OpenedWindow> OpenWindow(const WindowOptions& options) {
  auto refuse = [&](const std::string& report) {
    printable::ToStderr(report);
    if (options.desktop) ShowReportInABox(report);
    return std::nullopt;
  };
  std::string error, note;
  std::optional<GlyphTable> font = ReadScreenFont(options.fontPath, error, note);
  if (!font) return refuse("nebulox: font: " + error);
  if (!note.empty()) printable::ToStderr("nebulox: font: " + note);
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open(error);
  if (!window) return refuse("nebulox: " + error);
  // Set only now because the front-end exists only now; until here refuse shows the box itself.
  window->ShowReportsInABox(options.desktop);
  return OpenedWindow{*font, std::move(window)};
}
