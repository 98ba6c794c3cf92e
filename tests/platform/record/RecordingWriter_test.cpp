// The recording's file: made only where the writer is asked to make it, taken away only when
// it is the writer's own, and cut back to its last wait on the file itself when a write fails.
#include "platform/record/RecordingWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the recording writer on real files in a scratch directory and reads them back from disk to
// see what it made, kept or cut. A table drives Create and Remove through each state the name can
// be in; two further tests check the header's bytes and a flush that fails under a file size
// limit. Bytes reach the file for certain only after Flush, so the tests flush before they read.
// Slurped gives an empty string for a file it can't open.
std::string Slurped(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RecordingWriter, MakesItsFileOnlyAsAskedAndTakesAwayOnlyItsOwn) {
  support::ScratchDir dir({.current = true});
  struct Case {
    const char* what;
    std::function<void()> before;
    bool overwrite;
    const char* refused;  // the reason, or nullptr when the file is opened
    std::function<void()> afterRemove;
    // Runs between Create and Remove; a case that leaves it out does nothing there.
    std::function<void()> whileOpen = [] {};
  };
  auto player = [] { std::ofstream("x.rec") << "the player's\n"; };
  const std::vector<Case> cases = {
      {"a new file", [] {}, false, nullptr, [] { EXPECT_FALSE(fs::exists("x.rec")); }},
      {"a file there", player, false, "File exists",
       [] { EXPECT_EQ(Slurped("x.rec"), "the player's\n"); }},
      {"a file there, written over", player, true, nullptr,
       [] {
         // Create emptied the file, and Remove leaves it in place at 0 bytes because the writer
         // didn't make it.
         EXPECT_TRUE(fs::exists("x.rec")) << "it was the player's";
         EXPECT_EQ(fs::file_size("x.rec"), 0u);
       }},
      {"a link that leads nowhere yet", [] { fs::create_symlink("made.rec", "x.rec"); }, true,
       nullptr,
       [] {
         // Create followed the link and made made.rec, so Remove takes away that target and not
         // the link.
         EXPECT_TRUE(fs::is_symlink("x.rec")) << "the player's link stays";
         EXPECT_FALSE(fs::exists("made.rec"));
       }},
      {"a pipe", [] { ASSERT_EQ(mkfifo("x.rec", 0600), 0); }, true, "not a plain file", [] {}},
      {"a file moved away, another in its place", [] {}, false, nullptr,
       [] {
         // Removing by name alone would delete the player's new file here.
         EXPECT_EQ(Slurped("x.rec"), "the player's\n");
         EXPECT_TRUE(fs::exists("moved.rec"));
       },
       [&] {
         fs::rename("x.rec", "moved.rec");
         player();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A name that is absent is no error, and a link is removed itself, not its target, so each
    // case starts with none of the three names.
    for (const char* name : {"x.rec", "made.rec", "moved.rec"}) fs::remove(name);
    c.before();
    std::string reason;
    std::unique_ptr<record::RecordingWriter> w =
        record::RecordingWriter::Create("x.rec", c.overwrite, reason);
    if (c.refused) {
      EXPECT_FALSE(w);
      EXPECT_EQ(reason, c.refused);
    } else {
      ASSERT_TRUE(w) << reason;
      c.whileOpen();
      w->Remove();
    }
    c.afterRemove();
  }
}

// A game in another language than French names it; a French one writes the header as before.
TEST(RecordingWriter, NamesTheLanguageOfTheGameWhenItIsNotFrench) {
  support::ScratchDir dir({.current = true});
  // The second round meets the first one's file, so Create is told to overwrite.
  for (const char* language : {"fr", "en"}) {
    std::string reason;
    std::unique_ptr<record::RecordingWriter> w =
        record::RecordingWriter::Create("game.rec", true, reason);
    ASSERT_TRUE(w) << reason;
    w->Header("1.10", 1, std::nullopt, {}, language);
    w->Start();
    ASSERT_TRUE(w->Flush(reason)) << reason;
    // Comparing with a std::string compares the text; two char pointers would compare addresses.
    const std::string expected = std::string("nebulox-recording 1\ngame 1.10\nseed 1\n") +
                                 (language == std::string("en") ? "language en\n" : "") + "start\n";
    EXPECT_EQ(Slurped("game.rec"), expected);
  }
}

TEST(RecordingWriter, AFailedWriteCutsTheFileItWroteNotTheName) {
  support::ScratchDir dir({.current = true});
  std::string reason;
  std::unique_ptr<record::RecordingWriter> w =
      record::RecordingWriter::Create("game.rec", false, reason);
  ASSERT_TRUE(w) << reason;
  w->Header("1.10", 1, std::nullopt, {});
  w->Start();
  ASSERT_TRUE(w->Flush(reason)) << reason;
  const std::string whole = Slurped("game.rec");
  // The player moves the recording aside while the game goes on, and puts a file of theirs there.
  fs::rename("game.rec", "kept.rec");
  std::ofstream("game.rec") << "another file\n";

  // Over 8000 bytes are now due, against the 1000 bytes of room left by the limit below, so the
  // flush must fail partway.
  w->File({"big", Files::Kind::kPlain, std::string(8000, 'x'), std::nullopt, ""});
  w->Wait();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again
  // afterwards.
  small.rlim_cur = whole.size() + 1000;
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the writer
  // can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so the limit and the handler are restored before an
  // assertion can report or return.
  const bool flushed = w->Flush(reason);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(flushed);
  EXPECT_EQ(reason, "File too large");
  // Whatever part of the block fitted under the limit has been cut off again.
  EXPECT_EQ(Slurped("kept.rec"), whole) << "back to its last wait";
  EXPECT_EQ(Slurped("game.rec"), "another file\n");
}

}  // namespace
