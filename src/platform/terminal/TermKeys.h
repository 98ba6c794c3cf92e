// What a key read from the terminal is on the PC keyboard: its scan code and typed character.
#pragma once
#include <cstdint>
#include <optional>

#include "ui/Frontend.h"

namespace terminal {

// One key as wget_wch gives it (functionKey when it returned KEY_CODE_YES), read at time (ms).
// Nothing for input that is no key of the PC keyboard (a resize, a mouse report, a character
// code page 437 lacks). Every press is an autoRelease tap: terminals report no releases.
std::optional<KeyAction> DecodeKey(bool functionKey, uint32_t key, int64_t time);

}  // namespace terminal
