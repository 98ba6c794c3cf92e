// PNG pictures of the screen (libpng).
#pragma once
#include <string>

#include "console/Screen.h"
#include "platform/render/Renderer.h"

// Writes picture to path; on failure returns false and says why in error.
bool WritePng(const Picture& picture, const std::string& path, std::string& error);
// The screen as the display shows it, 640 x 400, at the given blink phase.
bool WritePng(const Screen& screen, const std::string& path, BlinkPhase phase, std::string& error);
