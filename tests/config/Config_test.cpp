#include "config/Config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <random>
#include <tuple>

#include "config/ConfigFile.h"
#include "console/Text.h"
#include "support/ConfigDir.h"
#include "support/TestGame.h"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>

#include <csignal>
// Set only where the header that declares setrlimit exists; without it the test of a failed write
// skips itself.
#define NEBULOX_HAVE_FILE_SIZE_LIMIT 1
#endif

namespace fs = std::filesystem;

namespace {

// Gathers the settings in a tuple, so that two Settings compare in one EXPECT_EQ. The unary plus
// turns a small integer into an int, which a failure prints as a number and not as a character. A
// setting left out here would go unnoticed by the tests that compare this way.
auto Fields(const Settings& s) {
  return std::tuple(s.DebutGame, s.FinGame, s.Wait, s.Regenerate, s.GainDuration, s.MaxEnergy,
                    s.MaxTorpille, +s.DefaultBouclier, s.MaxKipickEnergy, s.MaxKipickBouclier,
                    s.MaxKipickDurEnergy, s.MaxKipickDurBouclier, s.MaxKipickTorpille,
                    +s.CodeTorpille, +s.Code_Etoile, +s.Code_Base, +s.Code_Kipick,
                    +s.Code_KipickDur, +s.Code_Endurci, +s.Code_EndurciProtection,
                    +s.Code_Explosion, +s.Code_Bombe, s.Asteroide, s.Asteroide_ForceMaxi,
                    s.Consommation_du_Mega_Shield, +s.Commande_Affichage, +s.Existe_Kipick_Dur);
}

// Every setting 0, so a value that was not read shows.
Settings Zeroed() {
  // The cast goes round the default values that Settings{} would fill in. It compiles only while
  // Settings is trivially copyable.
  return std::bit_cast<Settings>(std::array<unsigned char, sizeof(Settings)>{});
}

class ConfigFileTest : public ConfigDirTest {
 protected:
  // The file the game writes with the defaults and the built-in pictures, line by line.
  std::vector<std::string> DefaultLines() {
    TestGame t;
    WriteConfig(t.g);
    std::vector<std::string> lines = CrLfLines(Slurp("Nebulox.ini"));
    // Only the lines in memory are kept: a test that goes on to read must not find this file by
    // accident.
    fs::remove("Nebulox.ini");
    return lines;
  }
  // A fresh game reads `bytes` as Nebulox.ini; gives the rewritten file's lines.
  std::vector<std::string> ReadBack(TestGame& t, const std::string& bytes) {
    Put("Nebulox.ini", bytes);
    // ReadConfig leaves alone what the file does not reach, so the defaults go in first and a
    // missing value shows as its default. The pictures are not reset: a row changed in t
    // beforehand survives a file too short to hold it.
    SetDefaultSettings(t.g);
    ReadConfig(t.g);
    return CrLfLines(Slurp("Nebulox.ini"));
  }
};

TEST_F(ConfigFileTest, WithNoFileTheDefaultFileIsWritten) {
  TestGame t;
  ReadConfig(t.g);
  const std::string bytes = Slurp("Nebulox.ini");
  std::vector<std::string> lines = CrLfLines(bytes);
  // 30 lines of heading and settings, then 9 pictures of one title and 16 rows: 30 + 9 * 17 = 183.
  ASSERT_EQ(lines.size(), 183u);
  // CrLfLines also returns a last line that has no end, and Join would give it one, so a missing
  // final CR LF makes the two texts differ. A stray CR or LF stays inside its line and is caught
  // by the loop below.
  EXPECT_EQ(Join(lines, "\r\n"), bytes) << "every line ends with CR LF";
  for (const std::string& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;

  struct Case {
    std::size_t line;
    std::string text;
  };
  const std::string blankRow = "        \xB3";
  for (const Case& c :
       {Case{1, "             * * * * Fichier Init de Nebulox * * * *"},
        Case{2, "                  * * * * Have a good Joy * * * *"},
        Case{3, "   Pour changer les dessins, il faut des codes>220 pour \x88tre pris en compte"},
        Case{4, "DebutGame=35241"},
        Case{6, "Wait=50"},
        Case{7, "Regenerate=1010"},
        Case{8, "GainDuration=1040"},
        Case{11, "DefaultBouclier=50"},
        Case{25, "Code_Bombe=145"},
        Case{28,
             "Consommation_du_M\x82"
             "ga_Shield=100"},
        Case{29, "Commande_Affichage=ByMenu"},
        Case{30, "Existe_Kipick_Dur=On"},
        Case{31, "Dessin d'une Torpille"},
        Case{32, blankRow},
        Case{33, "   **   \xB3"},
        Case{44, " **  ** \xB3"},
        Case{47, blankRow},
        Case{48, "Dessin d'une Etoile"},
        Case{49, blankRow},
        Case{133, "Dessin de l'Endurci en M\x82gaShield"},
        Case{167,
             "Dessin d'une Bombe nucl\x82"
             "aire"},
        Case{183, blankRow}}) {
    EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
  }
}

TEST_F(ConfigFileTest, TheDefaultFileReadsBackToTheDefaults) {
  const std::string file = Join(DefaultLines(), "\r\n");
  TestGame t;
  t.g.settings = Zeroed();
  Put("Nebulox.ini", file);
  ReadConfig(t.g);
  EXPECT_EQ(Fields(t.g.settings), Fields(Settings{}));
  // Compared exactly, with no tolerance: 1010 / 1000 rounds to the double nearest to 1.01, which
  // is also what the literal gives. A reader that multiplied by 0.001 could miss it by the last
  // bit.
  EXPECT_EQ(t.g.settings.Regenerate, 1.01);
  EXPECT_EQ(t.g.settings.GainDuration, 1.04);
  EXPECT_EQ(Slurp("Nebulox.ini"), file);
}

TEST_F(ConfigFileTest, LinesAreReadByPositionWhateverTheirKey) {
  std::vector<std::string> lines = DefaultLines();
  // The DebutGame and Wait lines trade keys and values. The rewrite puts the proper key back on
  // each of the two lines, but the values stay where they stood, so 75 ends up as DebutGame.
  lines[3] = "Wait=75";
  lines[5] = "DebutGame=35241";
  TestGame t;
  std::vector<std::string> rewritten = ReadBack(t, Join(lines, "\r\n"));
  EXPECT_EQ(t.g.settings.DebutGame, 75);
  EXPECT_EQ(t.g.settings.Wait, 35241);
  EXPECT_EQ(rewritten[3], "DebutGame=75");
  EXPECT_EQ(rewritten[5], "Wait=35241");
}

TEST(ParseValue, TakesTheTextAfterTheFirstEqualsSign) {
  struct Case {
    std::string line;
    uint16_t value;
  };
  // Results wrap to 16 bits: 70000 - 65536 = 4464, 123456 - 65536 = 57920, and -3 becomes 65533.
  // Blanks before the number are skipped, but a blank or letter after it makes the whole value 0.
  // In "A=B=7" the text taken is "B=7", which is no number. A line with no equals sign is taken
  // whole.
  for (const Case& c :
       {Case{"Wait=75", 75}, Case{"DebutGame=35241", 35241}, Case{"75", 75}, Case{"Wait=  12", 12},
        Case{"Wait=12 ", 0}, Case{"Wait=12a", 0}, Case{"Wait=", 0}, Case{"Wait=$1F", 31},
        Case{"Wait=-3", 65533}, Case{"A=B=7", 0}, Case{"Wait=70000", 4464},
        Case{"Wait=65535", 65535}, Case{"Wait=123456", 57920}, Case{"Wait=4294967296", 0},
        // five characters: the first alone, then the other four
        Case{"Wait=$FFFF", 0}, Case{"Wait= 1234", 1234}}) {
    EXPECT_EQ(ParseValue(c.line), c.value) << c.line;
  }
}

TEST_F(ConfigFileTest, ValuesOfSingleLines) {
  struct Case {
    std::size_t line;
    std::string text, rewritten;
  };
  // DefaultBouclier is kept in a byte, so 300 comes back as 300 - 256 = 44. With 248 blanks the
  // line is 5 + 248 + 2 = 255 characters and fits; one blank more pushes the 5 out and leaves 7.
  // ByReadNew and Off must match exactly, case and blanks included; the other texts tried here
  // fall back to ByMenu and On.
  for (const Case& c :
       {Case{11, "DefaultBouclier=300", "DefaultBouclier=44"},
        Case{17, "CodeTorpille=$DB", "CodeTorpille=219"},
        Case{7, "Regenerate=1500", "Regenerate=1500"},
        Case{8, "GainDuration=999", "GainDuration=999"}, Case{6, "Wait=twelve", "Wait=0"},
        // a line holds 255 characters; the rest of it is not read
        Case{6, "Wait=" + std::string(248, ' ') + "75", "Wait=75"},
        Case{6, "Wait=" + std::string(249, ' ') + "75", "Wait=7"},
        Case{29, "Commande_Affichage=ByReadNew", "Commande_Affichage=ByReadNew"},
        Case{29, "ByReadNew", "Commande_Affichage=ByReadNew"},
        Case{29, "Commande_Affichage=byreadnew", "Commande_Affichage=ByMenu"},
        Case{29, "Commande_Affichage=ByReadNew ", "Commande_Affichage=ByMenu"},
        Case{30, "Existe_Kipick_Dur=Off", "Existe_Kipick_Dur=Off"},
        Case{30, "Existe_Kipick_Dur= Off", "Existe_Kipick_Dur=On"},
        Case{30, "Existe_Kipick_Dur=Off=Off", "Existe_Kipick_Dur=On"}}) {
    // Built anew for each case, so that one case's changed line does not leak into the next.
    std::vector<std::string> lines = DefaultLines();
    lines[c.line - 1] = c.text;
    TestGame t;
    EXPECT_EQ(ReadBack(t, Join(lines, "\r\n"))[c.line - 1], c.rewritten) << c.text;
  }
}

TEST_F(ConfigFileTest, RealsAreKeptInThousandths) {
  std::vector<std::string> lines = DefaultLines();
  lines[6] = "Regenerate=1500";
  lines[7] = "GainDuration=1";
  TestGame t;
  ReadBack(t, Join(lines, "\r\n"));
  EXPECT_EQ(t.g.settings.Regenerate, 1.5);
  EXPECT_EQ(t.g.settings.GainDuration, 0.001);
  // Written back rounded to the nearest thousandth, halves away from zero.
  t.g.settings.Regenerate = 1.0625;  // 1062.5 exactly
  // 1012.4 thousandths is below the half and goes down to 1012: digits finer than a thousandth do
  // not survive the file.
  t.g.settings.GainDuration = 1.0124;
  WriteConfig(t.g);
  lines = CrLfLines(Slurp("Nebulox.ini"));
  EXPECT_EQ(lines[6], "Regenerate=1063");
  EXPECT_EQ(lines[7], "GainDuration=1012");
}

TEST_F(ConfigFileTest, AShortFileKeepsWhatItDoesNotReach) {
  std::vector<std::string> defaults = DefaultLines();
  TestGame t;
  // Differs from the built-in star, so the check of rewritten[48], the star's first row, can tell
  // a kept picture from one set back to the default.
  t.g.drawings[kStarDrawing][0] = "*      *";
  std::vector<std::string> cut(defaults.begin(), defaults.begin() + 3);
  std::vector<std::string> rewritten = ReadBack(t, Join(cut, "\r\n"));
  EXPECT_EQ(Fields(t.g.settings), Fields(Settings{}));
  ASSERT_EQ(rewritten.size(), 183u);
  EXPECT_EQ(rewritten[48], "*      *\xB3") << "the picture from before stays";

  // A file stopping in the middle of the torpedo: the rows it reaches are read, the rest stay.
  std::vector<std::string> partial(defaults.begin(), defaults.begin() + 33);
  partial[5] = "Wait=7";
  partial[32] = "********";
  rewritten = ReadBack(t, Join(partial, "\r\n"));
  EXPECT_EQ(t.g.settings.Wait, 7);
  EXPECT_EQ(t.g.drawings[kTorpedoDrawing][1], "********");
  EXPECT_EQ(t.g.drawings[kTorpedoDrawing][2], "   **   ");
  EXPECT_EQ(rewritten[33], "   **   \xB3");
}

TEST_F(ConfigFileTest, DrawingRowsKeepTheirFirstEightCharacters) {
  std::vector<std::string> lines = DefaultLines();
  lines[48] = "**";
  // In a full row the end mark is the ninth character, so cutting at eight drops it with all that
  // follows. In a shorter row the mark lies within the eight and has to be taken off, or each
  // rewrite would add another.
  lines[49] = "12345678\xB3 and the rest";
  lines[50] = "";
  lines[51] = "Wait=50";  // seven characters: its end mark falls within the first eight
  TestGame t;
  std::vector<std::string> rewritten = ReadBack(t, Join(lines, "\r\n"));
  EXPECT_EQ(t.g.drawings[kStarDrawing][0], "**");
  EXPECT_EQ(rewritten[48], "**\xB3");
  EXPECT_EQ(rewritten[49], "12345678\xB3");
  EXPECT_EQ(rewritten[50], "\xB3");
  // Read back, the short row is the same two characters: a rewrite never grows it.
  TestGame again;
  std::vector<std::string> twice = ReadBack(again, Join(rewritten, "\r\n"));
  EXPECT_EQ(again.g.drawings[kStarDrawing][0], "**");
  EXPECT_EQ(twice[48], "**\xB3");
  EXPECT_EQ(again.g.drawings[kStarDrawing][2], "");
  EXPECT_EQ(again.g.drawings[kStarDrawing][3], "Wait=50");
  EXPECT_EQ(twice[51], "Wait=50\xB3");
}

TEST_F(ConfigFileTest, AnyBytesAreReadByTheSameRules) {
  std::vector<std::string> lines = DefaultLines();
  lines[5] = "Wait=75";
  std::string garbage;
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 bytes(7);
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(bytes() & 0xFF);
  std::string unfinished = Join({lines.begin(), lines.begin() + 6}, "\r\n");
  // Takes off the last CR LF, which leaves "Wait=75" as a sixth line without an end.
  unfinished.resize(unfinished.size() - 2);
  std::vector<std::string> longLine = lines;
  longLine[4] = "FinGame=" + std::string(100000, '9');
  std::vector<std::string> nuls = lines;
  nuls[2] = std::string(300, '\0');
  // The length is given because a string built from the bare literal would stop at the first NUL.
  nuls[48] = std::string("*\0*", 3);

  struct Case {
    const char* name;
    std::string bytes;
    int wait;
  };
  for (const Case& c :
       {Case{"CR LF", Join(lines, "\r\n"), 75}, Case{"CR alone", Join(lines, "\r"), 75},
        Case{"LF alone", Join(lines, "\n"), 75}, Case{"no end on the last line", unfinished, 75},
        Case{"a line of 100000 characters", Join(longLine, "\n"), 75},
        Case{"NUL bytes", Join(nuls, "\r\n"), 75},
        Case{"no line end at all", std::string(5000, '7'), 50},
        Case{"binary garbage", garbage, -1}}) {
    TestGame t;
    std::vector<std::string> rewritten = ReadBack(t, c.bytes);
    EXPECT_EQ(rewritten.size(), 183u) << c.name;
    if (c.wait >= 0) {
      EXPECT_EQ(t.g.settings.Wait, c.wait) << c.name;
    }
    // Index 31 is the first row of the first picture, and each picture takes 17 lines with its
    // title. A row is at most 8 characters and its end mark, whatever bytes were read.
    for (std::size_t n = 31; n < rewritten.size(); n += 17)
      for (std::size_t r = n; r < n + 16; ++r) EXPECT_LE(rewritten[r].size(), 9u) << c.name;
  }

  TestGame t;
  ReadBack(t, Join(longLine, "\r\n"));
  EXPECT_EQ(t.g.settings.FinGame, 0) << "too large a number";
  std::vector<std::string> rewritten = ReadBack(t, Join(nuls, "\r\n"));
  // A NUL counts as an ordinary character of the row: three characters are kept and the mark
  // follows them.
  EXPECT_EQ(rewritten[48], std::string("*\0*\xB3", 4));
}

// A file a player brings in is taken when it is text: what the game writes, or any text, even
// with bytes above 127 or no line end; a picture or UTF-16 (NUL bytes) is not.
TEST_F(ConfigFileTest, ABroughtInFileMustBeText) {
  struct Case {
    const char* name;
    std::string bytes;
    ConfigTextCheck check;
  };
  // The PNG and UTF-16 samples carry their lengths, 16 and 10, since a bare literal would end at
  // the first NUL, the very byte that marks them as not text. The size limit is inclusive:
  // kMaxConfigBytes passes and one byte more does not.
  for (const Case& c : {
           Case{"the file the game writes", Join(DefaultLines(), "\r\n"), ConfigTextCheck::kText},
           Case{"empty", "", ConfigTextCheck::kText},
           Case{"code page 437 and no line end", "Wait=\x82\xB3\xDB\x01", ConfigTextCheck::kText},
           Case{"a PNG picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                ConfigTextCheck::kNotText},
           Case{"UTF-16 text", std::string("W\0a\0i\0t\0=\0", 10), ConfigTextCheck::kNotText},
           Case{"the largest text", std::string(kMaxConfigBytes, '7'), ConfigTextCheck::kText},
           Case{"larger than that", std::string(kMaxConfigBytes + 1, '7'),
                ConfigTextCheck::kTooLarge},
       })
    EXPECT_EQ(CheckConfigText(c.bytes), c.check) << c.name;
}

TEST_F(ConfigFileTest, TheFileIsLookedForAlongPathAndWrittenHere) {
  fs::create_directories("first");
  fs::create_directories("second");
  std::vector<std::string> lines = DefaultLines();
  lines[5] = "Wait=20";
  Put("second/Nebulox.ini", Join(lines, "\r\n"));
  // The first folder does not exist and the second is empty, so the search has to pass over both
  // to reach the file. TearDown puts the old PATH back.
  setenv("PATH",
         ((dir_ / "nowhere").string() + ":" + (dir_ / "first").string() + ":" +
          (dir_ / "second").string())
             .c_str(),
         1);
  TestGame t;
  ReadConfig(t.g);
  EXPECT_EQ(t.g.settings.Wait, 20);
  EXPECT_EQ(CrLfLines(Slurp("Nebulox.ini"))[5], "Wait=20");

  // From then on the copy here comes first.
  lines[5] = "Wait=30";
  Put("Nebulox.ini", Join(lines, "\r\n"));
  SetDefaultSettings(t.g);
  ReadConfig(t.g);
  EXPECT_EQ(t.g.settings.Wait, 30);
}

// The player's Nebulox.ini is a link (to a file kept elsewhere, say): the link stays, and
// what it leads to is rewritten, with nothing left behind beside either.
TEST_F(ConfigFileTest, ALinkStaysALinkAndWhatItLeadsToIsRewritten) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it points to
    std::string file;  // the file the chain ends at, relative to dir_
  };
  // A relative target counts from the folder of its own link: "kept.ini" in store/link.ini means
  // store/kept.ini, not the file beside Nebulox.ini. ABSOLUTE is replaced by the full path of the
  // case's file, both when the link is made and when it is checked.
  const Case cases[] = {
      {"beside it", {{"Nebulox.ini", "kept.ini"}}, "kept.ini"},
      {"in another folder", {{"Nebulox.ini", "store/kept.ini"}}, "store/kept.ini"},
      {"by its full path", {{"Nebulox.ini", "ABSOLUTE"}}, "store/kept.ini"},
      {"through a second link",
       {{"Nebulox.ini", "store/link.ini"}, {"store/link.ini", "kept.ini"}},
       "store/kept.ini"},
      {"to a file not there yet", {{"Nebulox.ini", "store/new.ini"}}, "store/new.ini"},
  };
  std::vector<std::string> lines = DefaultLines();
  lines[5] = "Wait=75";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("store");
    fs::remove("kept.ini");
    fs::create_directory("store");
    // The last case leaves its link dangling, so the rewrite has to create the file at the far
    // end.
    if (c.file != "store/new.ini") Put(c.file, Join(lines, "\r\n"));
    for (const auto& [link, to] : c.links) {
      fs::remove(link);
      fs::create_symlink(to == "ABSOLUTE" ? (dir_ / c.file).string() : to, link);
    }
    TestGame t;
    SetDefaultSettings(t.g);
    ReadConfig(t.g);
    t.g.settings.Wait = 12;
    WriteConfig(t.g);
    for (const auto& [link, to] : c.links) {
      ASSERT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link).string(), to == "ABSOLUTE" ? (dir_ / c.file).string() : to);
    }
    EXPECT_EQ(CrLfLines(Slurp(c.file))[5], "Wait=12");
    for (const fs::path& folder : {dir_, dir_ / "store"})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";
  }
}

TEST_F(ConfigFileTest, LinksThatGoRoundInALoopAreNotWritten) {
  fs::create_symlink("other.ini", "Nebulox.ini");
  fs::create_symlink("Nebulox.ini", "other.ini");
  TestGame t;
  // No ScriptExit here: a chain that leads to no file counts as one that cannot be created, and
  // the game goes on without saving. The count of 2 below shows that nothing was added beside the
  // links.
  EXPECT_FALSE(ExitOf([&] { WriteConfig(t.g); }));
  EXPECT_TRUE(fs::is_symlink("Nebulox.ini"));
  EXPECT_TRUE(fs::is_symlink("other.ini"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// Root playing in another user's folder: the rewritten file is still theirs, as they made it.
TEST_F(ConfigFileTest, TheRewrittenFileKeepsItsOwnerGroupAndPermissions) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Put("Nebulox.ini", Join(DefaultLines(), "\r\n"));
  // User and group differ, so a mix-up of the two would show.
  const uid_t user = 65534;  // nobody
  const gid_t group = 65533;
  ASSERT_EQ(chown("Nebulox.ini", user, group), 0);
  ASSERT_EQ(chmod("Nebulox.ini", 0640), 0);
  TestGame t;
  t.g.settings.Wait = 12;
  WriteConfig(t.g);
  struct stat st {};
  ASSERT_EQ(stat("Nebulox.ini", &st), 0);
  EXPECT_EQ(st.st_uid, user);
  EXPECT_EQ(st.st_gid, group);
  // The mask drops the file type bits that stat returns in the same field.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(CrLfLines(Slurp("Nebulox.ini"))[5], "Wait=12");
}

TEST_F(ConfigFileTest, AFileThatCannotBeReadEndsTheProgram) {
  // A directory can be found under the name but not read as a file. The report has to give the
  // system's own reason, the EISDIR text, and stay on one line.
  fs::create_directory("Nebulox.ini");
  TestGame t;
  std::optional<ScriptExit> exit = ExitOf([&] { ReadConfig(t.g); });
  ASSERT_TRUE(exit);
  EXPECT_NE(exit->code, 0);
  EXPECT_NE(exit->report.find("Nebulox.ini"), std::string::npos) << exit->report;
  EXPECT_NE(exit->report.find(std::strerror(EISDIR)), std::string::npos) << exit->report;
  EXPECT_EQ(exit->report.find('\n'), std::string::npos);
}

TEST_F(ConfigFileTest, APipeNamedLikeTheFileEndsTheProgramInsteadOfWaitingForEver) {
  // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody does
  // here, so a plain open would hang the test instead of failing it.
  ASSERT_EQ(mkfifo("Nebulox.ini", 0600), 0);
  TestGame t;
  std::optional<ScriptExit> exit = ExitOf([&] { ReadConfig(t.g); });
  ASSERT_TRUE(exit);
  EXPECT_NE(exit->code, 0);
  EXPECT_NE(exit->report.find("Nebulox.ini"), std::string::npos) << exit->report;
}

TEST_F(ConfigFileTest, AFileThatCannotBeCreatedIsSilentlyNotWritten) {
  // Not even root can create a file in a directory that is gone.
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove(dir_ / "gone");
  TestGame t;
  t.g.settings.Wait = 9;
  EXPECT_FALSE(ExitOf([&] { ReadConfig(t.g); }));
  // Finding no file, ReadConfig keeps the settings as they stand; it does not load the defaults
  // itself.
  EXPECT_EQ(t.g.settings.Wait, 9);
  fs::current_path(dir_);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ConfigFileTest, AFailedWriteLeavesTheOldFileWhole) {
#ifndef NEBULOX_HAVE_FILE_SIZE_LIMIT
  GTEST_SKIP() << "needs a file size limit to make the write fail";
#else
  std::vector<std::string> lines = DefaultLines();
  lines[5] = "Wait=75";
  const std::string old = Join(lines, "\r\n");
  Put("Nebulox.ini", old);
  TestGame t;
  t.g.settings.Wait = 1;

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so that an ordinary user can raise it again afterwards.
  small.rlim_cur = 1000;  // less than the file
  // By default SIGXFSZ kills the process. With the signal ignored, the write past the limit
  // returns an error that WriteConfig can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::optional<ScriptExit> exit = ExitOf([&] { WriteConfig(t.g); });
  // The limit holds for the whole process, so it is lifted before the first assertion, which could
  // leave the test early and starve the tests after it.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_TRUE(exit);
  EXPECT_NE(exit->code, 0);
  EXPECT_NE(exit->report.find("Nebulox.ini"), std::string::npos) << exit->report;
  EXPECT_EQ(Slurp("Nebulox.ini"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "the temporary file is gone";
#endif
}

}  // namespace
