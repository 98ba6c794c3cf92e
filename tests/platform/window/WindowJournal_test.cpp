// The window's close button ends the program as a kill does for the journal: the game is left
// to resume at the next start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/files/DiskFiles.h"
#include "platform/record/Journal.h"
#include "platform/record/JournaledGame.h"
#include "platform/record/Resume.h"
#include "platform/window/WindowFrontend.h"
#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"

namespace {

TEST(WindowJournal, TheCloseButtonLeavesTheGameToResume) {
  // Made before the child process starts, so that the child which writes the journal and the
  // parent which reads it share the folder.
  support::ScratchDir dir{{.current = true, .pathNowhere = true}};
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Each way of going wrong has its own exit code: 3 for no window, 4 when the run has something
  // to say, 5 when PlayJournaled returns. Only the 0 of the close button passes.
  EXPECT_EXIT(
      {
        std::string error;
        auto window = WindowFrontend::Open(error);
        if (!window) std::exit(3);
        record::JournaledRun run;
        run.version = NEBULOX_VERSION;
        run.seed = 3;
        run.play = [](Console& con, uint64_t seed) { PlayGames(con, seed); };
        run.setUp = [](Console&) {};
        run.gameFiles = [](Files& files) { return GameFiles(files); };
        run.say = [](const std::string&) { std::exit(4); };
        run.drawSeed = [] { return uint64_t{0}; };
        // The close button, once the game waits at the briefing.
        std::thread closer([] {
          // The event has to come from a second thread, since PlayJournaled keeps this one busy
          // until the program ends.
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          SDL_Event e{};
          e.type = SDL_WINDOWEVENT;
          e.window.event = SDL_WINDOWEVENT_CLOSE;
          SDL_PushEvent(&e);
        });
        closer.detach();
        DiskFiles disk;
        record::PlayJournaled(*window, disk, run);
        std::exit(5);
      },
      testing::ExitedWithCode(0), "");
  std::ifstream in(record::kJournalName, std::ios::binary);
  ASSERT_TRUE(in) << "the journal is kept";
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  // A journal that merely exists is not enough: it must also be accepted for resuming by the same
  // version that wrote it.
  EXPECT_TRUE(record::ResumableJournal(bytes.str(), NEBULOX_VERSION, why)) << why;
}

}  // namespace
