// A player on the script front-end whose key actions come from fuzz input, decoded only when the
// game has used up the previous ones, and who checks the game whenever it waits for a command.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/Console.h"
#include "core/GameState.h"
#include "platform/script/ScriptFrontend.h"
#include "support/WatchingFrontend.h"

// The fuzz input read front to back; past its end every read gives 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return Empty() ? 0 : data_[pos_++]; }
  uint16_t Word() {
    uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  uint64_t Word64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{Byte()} << (8 * i);
    return v;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

class FuzzedPlayer {
 public:
  FuzzedPlayer(FuzzInput input, std::size_t maxKeyEvents);
  // The front-end the game's console plays on.
  Frontend& Front() { return front_; }
  // The game being played; checked at every command prompt. typedOnly: the pull-down menu reads
  // no keys in this build, so the player keeps the game to typed commands.
  void Watch(GameState& g, bool typedOnly) {
    g_ = &g;
    typedOnly_ = typedOnly;
  }
  // The script had nothing for a wait: the end of the run when the game waited for the
  // player's next key; any other end is a game waiting on time alone, and a failure.
  void RanOut(const ScriptOutOfInput& e) const;

  // Key actions the game has taken from the script.
  uint64_t KeyEvents() const { return actionsFed_ - script_.PendingActions(); }
  uint64_t PromptChecks() const { return promptChecks_; }
  uint64_t EndScreens() const { return endScreensSeen_; }

  // Reports a broken invariant with the game's state and screen, and aborts.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  enum class EndScreen { kNone, kVictory, kDefeat };

  void AtWait(bool wantsInput);
  void Feed();
  void TypeNumber();
  bool AtCommandPrompt() const;
  void CheckAtPrompt();
  EndScreen EndScreenShown() const;
  void CountEndScreens();

  ScriptFrontend script_;
  support::WatchingFrontend front_{script_};
  FuzzInput input_;
  std::size_t maxKeyEvents_;
  std::size_t actionsFed_ = 0;
  GameState* g_ = nullptr;
  bool typedOnly_ = false;
  bool waitWantedInput_ = false;  // the last wait's
  uint64_t promptChecks_ = 0;
  uint64_t endScreensSeen_ = 0;
  // End screens seen in the game being played.
  uint32_t game_ = 0;
  int endScreens_ = 0;
  EndScreen lastEnd_ = EndScreen::kNone;
  uint64_t endVersion_ = 0;
  uint64_t keysAtEnd_ = 0;  // KeyEvents() when an end screen was last looked at
};
