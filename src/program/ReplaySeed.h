// The seed that replays the same games, as the player writes it (NEBULOX_SEED, ?seed= on the page).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The seed an integer text gives (a negative one wraps, as a seed may); none for any other text,
// the empty one included.
std::optional<uint64_t> ReplaySeed(std::string_view text);
