// What a function key that curses read is on the PC keyboard: its scan code and typed character.
#pragma once
#include <cstdint>
#include <optional>

#include "console/Frontend.h"

namespace terminal {

// A function key as wget_wch gives it (KEY_CODE_YES), read at time (ms). Nothing for one that
// is no key of the PC keyboard (a resize, a mouse report). Every press is an autoRelease tap:
// terminals without the kitty protocol report no releases. Characters go to KeyDecoder.
std::optional<KeyAction> DecodeFunctionKey(uint32_t key, int64_t time);

}  // namespace terminal
