#include "platform/window/WindowMain.h"

#include <cstdio>

#include "platform/window/FontFile.h"
#include "platform/window/WindowFrontend.h"

int RunInWindow(const WindowOptions& options, const std::function<void(Console&)>& play) {
  std::string error;
  std::optional<GlyphTable> font =
      options.fontPath.empty() ? ReadInstalledFont(error) : ReadFontFile(options.fontPath, error);
  if (!font) {
    std::fprintf(stderr, "nebulox: font: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open(error);
  if (!window) {
    std::fprintf(stderr, "nebulox: %s\n", error.c_str());
    return 2;
  }
  Console con(*window);
  con.SetDefaultFont(*font);
  play(con);
  con.Exit(0);
}
