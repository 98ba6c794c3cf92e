/*
 * Turns the state that outlives a game into lines of text and back. A line's first word names its
 * content and the reader branches on it, so both functions must change together. A line with an
 * unknown name, a wrong count of numbers or a value out of range leaves its field untouched.
 */
#include "program/RunCarry.h"

#include "console/CarriedLine.h"
#include "screens/Alarm.h"

std::vector<std::string> CarriedToNextGame(const GameState& g) {
  std::vector<std::string> lines = {"games " + std::to_string(g.gamesStarted)};
  std::string damage = "damage";
  for (uint16_t d : g.DeviceDamage) damage += " " + std::to_string(d);
  lines.push_back(damage);
  lines.push_back("turn-used " + std::to_string(g.TurnUsed));
  lines.push_back("redraw-wanted " + std::to_string(g.RedrawWanted));
  lines.push_back("alarm-used " + std::to_string(g.AlarmUsed));
  // Nebulox.ini's drawings stay for the next game where its file lacks them.
  const Drawings builtIn = BuiltInDrawings();
  // Only rows that differ from the built-in ones are written, so unchanged drawings add no lines.
  for (std::size_t d = 0; d < g.drawings.size(); ++d)
    for (std::size_t r = 0; r < g.drawings[d].size(); ++r)
      if (g.drawings[d][r] != builtIn[d][r])
        lines.push_back("drawing " + std::to_string(d) + " " + std::to_string(r) + " " +
                        g.drawings[d][r]);
  return lines;
}

void TakeFromEarlierGames(GameState& g, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::string_view name = LineName(line);
    // Gives the value only when the line holds exactly one number from 0 to high, which keeps the
    // casts below within range.
    auto one = [&](int64_t high) -> std::optional<int64_t> {
      std::optional<std::vector<int64_t>> n = LineNumbers(line, 0, high);
      return n && n->size() == 1 ? std::optional<int64_t>(n->front()) : std::nullopt;
    };
    if (name == "games") {
      if (auto n = one(UINT32_MAX)) g.gamesStarted = static_cast<uint32_t>(*n);
    } else if (name == "damage") {
      // All or nothing: a line with too few or too many numbers changes no device.
      std::optional<std::vector<int64_t>> n = LineNumbers(line, 0, UINT16_MAX);
      if (n && n->size() == g.DeviceDamage.size())
        for (std::size_t d = 0; d < n->size(); ++d)
          g.DeviceDamage[d] = static_cast<uint16_t>((*n)[d]);
    } else if (name == "turn-used") {
      if (auto n = one(255)) g.TurnUsed = static_cast<uint8_t>(*n);
    } else if (name == "redraw-wanted") {
      if (auto n = one(255)) g.RedrawWanted = static_cast<uint8_t>(*n);
    } else if (name == "alarm-used") {
      // The hook the alarm had before the game's first was none: the console starts without one.
      if (auto n = one(1); n && *n == 1) {
        // The flag and the hook go together, since ProgramExit hands SavedAlarmHandler back
        // whenever the flag is 1.
        g.AlarmUsed = 1;
        g.SavedAlarmHandler = {};
        g.con.SetAlarmHook([&g] { AlarmRings(g); });
      }
    } else if (name == "drawing") {
      // "drawing D R" and the row's bytes after one more blank.
      const std::size_t first = line.find(' '), second = line.find(' ', first + 1),
                        third = second == std::string::npos ? second : line.find(' ', second + 1);
      // In "drawing 2 5 abc" the blanks are at 7, 9 and 11: the text before 11 gives the numbers 2
      // and 5, the rest is the row, which may hold blanks itself.
      if (third == std::string::npos) continue;
      std::optional<std::vector<int64_t>> n =
          LineNumbers(std::string_view(line).substr(0, third), 0, 15);
      if (n && n->size() == 2 && static_cast<std::size_t>((*n)[0]) < g.drawings.size())
        g.drawings[static_cast<std::size_t>((*n)[0])][static_cast<std::size_t>((*n)[1])] =
            line.substr(third + 1);
    }
  }
}
