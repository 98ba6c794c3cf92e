#include "platform/window/WindowMain.h"

#include <cstdio>

#include "platform/render/FontFile.h"

std::optional<OpenedWindow> OpenWindow(const WindowOptions& options) {
  std::string error;
  std::optional<GlyphTable> font =
      options.fontPath.empty() ? ReadInstalledFont(error) : ReadFontFile(options.fontPath, error);
  if (!font) {
    std::fprintf(stderr, "nebulox: font: %s\n", error.c_str());
    return std::nullopt;
  }
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open(error);
  if (!window) {
    std::fprintf(stderr, "nebulox: %s\n", error.c_str());
    return std::nullopt;
  }
  return OpenedWindow{*font, std::move(window)};
}

int RunInWindow(const WindowOptions& options, const std::function<void(Console&)>& play) {
  std::optional<OpenedWindow> opened = OpenWindow(options);
  if (!opened) return 2;
  Console con(*opened->window);
  con.SetDefaultFont(opened->font);
  play(con);
  con.Exit(0);
}
