// SDL's keys (USB usage codes) as the PC keyboard's set-1 scan codes the game reads.
#pragma once
#include <SDL_scancode.h>

#include <cstdint>
#include <span>

struct KeyMapping {
  SDL_Scancode sdl;
  uint8_t set1;
};
// Every key of a PC keyboard that has a one-byte set-1 code; keys that share one on the PC
// (right and left Control, the keypad's arrows and the grey ones) share it here too.
std::span<const KeyMapping> KeyMappings();
// The set-1 code of a key, 0 for a key the PC keyboard did not have.
uint8_t Set1ScanCode(SDL_Scancode key);
