// The fixtures of the tests that run the built program, as a command or in a tmux pane: where
// that cannot be done here, the test is skipped and says why.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/TerminalHarness.h"

namespace harness {

enum class Needs { kProgram, kTmux };

// Why the built program cannot be run here as the test needs it, "" when it can.
inline std::string CannotRun(Needs needs) {
  if (!Binary()) return "NEBULOX_BINARY is not set";
  if (needs == Needs::kTmux && !HaveTmux()) return "tmux is not installed";
  return "";
}

// A fixture that sets up more calls SetUp() first and returns when IsSkipped().

// A test of the program as a command.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = CannotRun(Needs::kProgram); !why.empty()) GTEST_SKIP() << why;
  }
};

// A test of the program in a tmux pane.
class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = CannotRun(Needs::kTmux); !why.empty()) GTEST_SKIP() << why;
  }
};

}  // namespace harness
