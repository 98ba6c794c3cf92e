// A window module of another version of the game, which the program must refuse to use.
#include "platform/window/WindowModule.h"

extern "C" __attribute__((visibility("default")))
const WindowModule nebulox_window_module = {kWindowModuleInterface, "0.9", nullptr};
