// The reader of recordings: any file that is not a whole recording this build can play gets one
// line saying why, never a crash.
#include "platform/record/Recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/LanguageChoice.h"

namespace {

const std::string kHead = "nebulox-recording 1\ngame 1.10\nseed 7\n";

TEST(RecordingReader, RefusesWhatIsNoWholeRecording) {
  struct Case {
    std::string bytes;
    std::string error;
  };
  // Each input breaks one rule, and the expected line is where the reader notices it. Data
  // announced as 10 bytes but holding 3 is noticed at the next line, 6, when "start" follows, but
  // has no line number when the text just ends. Four cells from column 38 would reach column 41 of
  // a 40-column frame. A clock value too big for 64 bits gets the same message as one that goes
  // back. A frame with no wait after it is refused, since a recording may stop only at a wait or
  // at its end.
  const std::vector<Case> cases = {
      {"", "empty: not a Nebulox recording"},
      {"hello\n", "line 1: not a Nebulox recording"},
      {"nebulox-recording 7\ngame 1.10\n",
       "line 1: recording format 7 is not known to this build, which plays formats 1 and 2"},
      {"nebulox-recording 1\r\ngame 1.10\r\n",
       "line 1: its line ends were changed to CR LF (a recording is copied as it is, byte for "
       "byte)"},
      {"nebulox-recording 1\nseed 7\n", "line 2: the game's version is missing"},
      {"nebulox-recording 1\ngame 1.10\nseed x\n", "line 3: the seed is missing"},
      {kHead, "the recording stops in its header"},
      {kHead + "start", "line 4: the recording stops in the middle of a line"},
      {kHead + "file plain 10 Nebulox.ini\nd abc\nstart\n",
       "line 6: the data of Nebulox.ini stops short"},
      {kHead + "file plain 10 Nebulox.ini\nd abc\n",
       "the recording stops inside the data of Nebulox.ini"},
      {kHead + "file plain 99999999 Nebulox.ini\n", "line 4: corrupt file line"},
      {kHead + "file pipe 0 x\n", "line 4: corrupt file line"},
      {kHead + "file plain 2 x\nd %4\n", "line 5: corrupt file data"},
      {kHead + "bogus\n", "line 4: unknown line before start: 'bogus'"},
      {kHead + "language en\nlanguage en\n", "line 5: corrupt language"},
      {kHead + "language ../en\n", "line 4: corrupt language"},
      {kHead + "language\n", "line 4: corrupt language"},
      {kHead + "start\nzz 1\n", "line 5: unknown event 'zz'"},
      {kHead + "start\nt 0 5\nt 0 6\n", "line 6: call numbers out of order"},
      {kHead + "start\nt 0 5\nt 1 4\n", "line 6: the clock goes back"},
      {kHead + "start\nt 0 99999999999999999999\n", "line 5: the clock goes back"},
      {kHead + "start\nk 0 5 300 -1 a\n", "line 5: corrupt key"},
      {kHead + "start\nk 2 5 30 -1 a\nk 1 5 30 -1 a\n", "line 6: keys out of order"},
      {kHead + "start\nc 0 24 0 0 0\n", "line 5: corrupt clock"},
      {kHead + "start\nr 1 1 ~70a\n", "line 5: a row outside a frame"},
      {kHead + "start\nf 0 0123456789abcdef 40 -\nr 1 38 ~70abcd\n", "line 6: corrupt row cells"},
      {kHead + "start\nf 0 0123456789abcdef 40 -\nr 1 1 ~7\n", "line 6: corrupt row cells"},
      {kHead + "start\nf 0 0123456789abcdef 40 41,1\n", "line 5: corrupt cursor"},
      {kHead + "start\nf 1 0123456789abcdef 40 -\nf 1 0123456789abcdef 40 -\n",
       "line 6: frames out of order"},
      {kHead + "start\nf 0 0123456789abcdef 40 -\n", "the recording stops between two waits"},
      {kHead + "start\nw\ne 0\nw\n", "line 7: events after the end"},
      {kHead + "start\nw \n", "line 5: corrupt wait"},
      {kHead + "file plain 0 a\nfile plain 0 a\n", "line 5: the file a twice"},
      {kHead + "start\n" + std::string(70000, 'x') + "\n", "line 5: too long"},
      // A later game's recording says where it takes up, and only that kind does.
      {kHead + "continues 2 0 0 0 0 0 0\n", "line 4: corrupt continues"},
      {kHead + "carry games 1\n", "line 4: corrupt carry"},
      {"nebulox-recording 2\ngame 1.10\nseed 7\nstart\n",
       "line 4: the game it continues is missing"},
      {"nebulox-recording 2\ngame 1.10\nseed 7\ncontinues 2 0 1 x 0 0 0\n",
       "line 4: corrupt continues"},
      {"nebulox-recording 2\ngame 1.10\nseed 7\ncontinues 1 0 0 0 0 0 0\n",
       "line 4: corrupt continues"},
      {"nebulox-recording 2\ngame 1.10\nseed 7\ncontinues 2 0 0 0 0 0 0\ncontinues 2 0 0 0 0 0 0\n",
       "line 5: corrupt continues"},
      {std::string(65u << 20, 'x'), "too large for a recording (over 64 MiB)"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters, as one case is 65 MiB and would otherwise be copied whole into the
    // trace.
    SCOPED_TRACE(c.bytes.substr(0, 80));
    // Fresh for each case, so a reason left from the case before can't pass for this one's.
    std::string error;
    EXPECT_FALSE(record::ParseRecording(c.bytes, error, *catalogue::LanguageNamed("en")));
    EXPECT_EQ(error, c.error);
  }
}

// The reasons are said in the language asked for, numbers and names put in their places.
TEST(RecordingReader, SaysWhyInFrench) {
  struct Case {
    std::string bytes;
    std::string error;
  };
  // A sample of the reasons: with and without a line number, with a format number, a file name or
  // a quoted line put in. The inputs also stand in the English table, so the two wordings can be
  // compared.
  const std::vector<Case> cases = {
      {"", "vide : ce n'est pas un enregistrement de Nebulox"},
      {"nebulox-recording 7\ngame 1.10\n",
       "ligne 1 : le format d'enregistrement 7 est inconnu de cette version, qui joue les formats "
       "1 et 2"},
      {kHead + "file plain 10 Nebulox.ini\nd abc\n",
       "l'enregistrement s'arrête dans les données de Nebulox.ini"},
      {kHead + "bogus\n", "ligne 4 : ligne inconnue avant le début : « bogus »"},
      {std::string(65u << 20, 'x'), "trop grand pour un enregistrement (plus de 64 Mio)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 80));
    std::string error;
    EXPECT_FALSE(record::ParseRecording(c.bytes, error, *catalogue::LanguageNamed("fr")));
    EXPECT_EQ(error, c.error);
  }
}

TEST(RecordingReader, ARecordingThatNamesNoLanguageWasPlayedInFrench) {
  std::string error;
  // One wait after the header is enough for a whole recording: no frame and no end event is
  // required to parse it.
  std::optional<record::Recording> r = record::ParseRecording(kHead + "start\nw\n", error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->language, "fr");
}

TEST(RecordingReader, TakesEveryEventOfTheFormat) {
  std::string error;
  // Optional header lines come first, then the files with their data, then one or more of each
  // event after start. The two k lines share call number 3: keys may repeat a number, while two t
  // lines may not.
  std::optional<record::Recording> r =
      record::ParseRecording(kHead +
                                 "search-path /usr/bin:/bin\n"
                                 "data-dir /usr/share/nebulox\n"
                                 "language en\n"
                                 "file plain 13 Nebulox.ini\nd Wait=50%0D%0A\nd abcd\n"
                                 "file directory 0 d\nread-error Is a directory\n"
                                 "start\n"
                                 "t 0 100\nc 0 12 30 5 250\nk 3 120 28 13 a\nk 3 121 156 -1 p\nx "
                                 "9\no 0 failed No space left on device\n"
                                 "f 0 00000000000000ff 80 5,2\nr 2 3 ~1C~~~.~_\nw\nw\n"
                                 "e 1 I/O error on Nebulox.ini: No space left on device\n",
                             error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->game, "1.10");
  EXPECT_EQ(r->seed, 7u);
  EXPECT_EQ(r->language, "en");
  EXPECT_EQ(r->searchPath, "/usr/bin:/bin");
  // Asserted, not expected, because the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(r->files.size(), 2u);
  // The two d lines are joined after unescaping, and the announced size counts decoded bytes: 7
  // for "Wait=50", 2 for CR LF and 4 for "abcd" make 13.
  EXPECT_EQ(r->files[0].bytes, "Wait=50\r\nabcd");
  EXPECT_EQ(r->files[1].kind, Files::Kind::kDirectory);
  EXPECT_EQ(r->files[1].readError, "Is a directory");
  ASSERT_EQ(r->keys.size(), 2u);
  // 156 is 28 + 128, the PC scan code for the release of the key pressed in the line before.
  EXPECT_EQ(r->keys[1].action.scan, 156);
  // The line ends in p where the first key's ends in a.
  EXPECT_FALSE(r->keys[1].action.autoRelease);
  EXPECT_EQ(r->closeAt, 9u);
  // The o line's number is the key here; at() throws if the entry is absent, which fails the test.
  EXPECT_EQ(r->replaced.at(0).reason, "No space left on device");
  EXPECT_EQ(r->waits, 2u);
  ASSERT_TRUE(r->exit);
  EXPECT_EQ(r->exit->code, 1);

  // The row line "r 2 3" starts at row 2, column 3, while At takes the column first. Its text
  // "~1C~~~.~_" reads as colours 1 and C, then the cells ~~, ~. and ~_.
  record::Frame f = r->FrameAt(0);
  EXPECT_EQ(f.columns, 80);
  EXPECT_TRUE(f.cursorOn);
  // ~~ stands for a single tilde, and C is background 4 plus 8 for blinking.
  EXPECT_EQ(f.At(3, 2), (Cell{'~', 1, 4, true}));
  // Code 0 is written ~. and a space ~_, so the two stay distinct though both look blank.
  EXPECT_EQ(f.At(4, 2).ch, 0);
  EXPECT_EQ(f.At(5, 2).ch, ' ');
  // The row holds three cells, so column 6 was never written and keeps the default cell.
  EXPECT_EQ(f.At(6, 2), Cell{});
}

}  // namespace
