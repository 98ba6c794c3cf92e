// The terminal front-end (ncursesw): the model's screen in a UTF-8 terminal of 80 x 25 or
// more, keys as PC scan codes (with real releases where the terminal speaks the kitty keyboard
// protocol), waits that block in poll(), and a terminal put back on every way out.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "console/Catalogue.h"
#include "console/Frontend.h"
#include "platform/terminal/TermInput.h"
#include "platform/terminal/TermPaint.h"

struct screen;  // curses' SCREEN

namespace terminal {
// The curses modes the game plays in, on the current curses screen.
void SetCursesModes();
}  // namespace terminal

class TerminalFrontend : public Frontend {
 public:
  // Takes over the terminal; nothing and a one-line reason when the environment cannot host
  // the game (standard input or output not a terminal, TERM unset or unusable, no UTF-8), said
  // in that language.
  static std::unique_ptr<TerminalFrontend> Open(catalogue::Language language, std::string& error);
  ~TerminalFrontend() override;

  int64_t Now() override;
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  void SetStatus(std::string_view text) override;
  [[noreturn]] void Exit(int code, std::string_view report) override;

 private:
  explicit TerminalFrontend(screen* term);
  void HandleSignals();
  bool PollInput(int timeoutMs, bool withKeys);
  void KittyOn();
  void KittyOff();
  void ArmEmergencyRestore();
  void Suspend();
  void CheckSize();
  void Repaint();
  void DrawNotice();
  void ShowStatus();
  void SetTitle(const std::string& text);
  void Restore();
  [[noreturn]] void Terminate(int sig);

  screen* term_;
  std::string restore_;   // what leaves full-screen mode, for a death by signal...
  std::string leaveAlt_;  // ...ending with the way back to the normal screen
  bool altScreen_ = false;
  bool active_ = true;
  bool small_ = false;
  int64_t start_ = 0;
  terminal::TermPainter painter_;
  terminal::TermInput input_;
  bool kittyOn_ = false;  // the kitty protocol's reports of releases are pushed
  std::string status_;
  bool statusBelow_ = false;  // the status is on the row below the screen
  std::string title_;
  bool titlePushed_ = false;  // the terminal's own title is kept on its stack
};
