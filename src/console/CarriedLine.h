// The lines a game of a run hands on to the next one: a name, then words.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The line's first word.
std::string_view LineName(std::string_view line);
// The words after the name, each a decimal number within [low, high]; none when one is not.
std::optional<std::vector<int64_t>> LineNumbers(std::string_view line, int64_t low, int64_t high);
