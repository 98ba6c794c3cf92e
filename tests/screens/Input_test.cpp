/*
 * Feeds scripted lines and key presses to a fresh game and checks what the input readers make of
 * them. The number readers use up a whole line and answer 0 when the text is no number, so a typed
 * 0 and a bad text look the same to the caller. ReadInColour wraps such a reader to colour the
 * answer, and ChooseOption works on single keys instead of lines. The input is queued before the
 * reader is called.
 */
#include "screens/Input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "console/Palette.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "support/TestGame.h"

namespace {

// One typed line and the result of both readers: a number keeps its low 16 bits as a command and
// its low 8 bits as a byte.
struct Typed {
  const char* line;
  uint16_t command;  // ReadCommandNumber
  uint8_t byte;      // ReadByteNumber
};

TEST(ReadNumbers, WholeNumberTexts) {
  // Negative values wrap: -3 gives 65536 - 3 = 65533 and 256 - 3 = 253. Large ones lose their high
  // bits, so 300 is 300 - 256 = 44 as a byte and 65537 is 1 for both readers. Hexadecimal may fill
  // all 32 bits, so $FFFFFFFF passes, while the decimal 2147483649 is refused. Leading blanks and
  // zeros do no harm, but a trailing blank spoils the number.
  for (Typed c : {
           Typed{"12", 12, 12},
           Typed{"   12", 12, 12},
           Typed{"12 ", 0, 0},
           Typed{"+7", 7, 7},
           Typed{"-3", 65533, 253},
           Typed{"-1", 65535, 255},
           Typed{"$1F", 31, 31},
           Typed{"$ff", 255, 255},
           Typed{"-$10", 65520, 240},
           Typed{"300", 300, 44},
           Typed{"65537", 1, 1},
           Typed{"2147483647", 65535, 255},
           Typed{"-2147483647", 1, 1},
           Typed{"2147483649", 0, 0},  // too large for 32 bits
           Typed{"-2147483649", 0, 0},
           Typed{"$FFFFFFFF", 65535, 255},
           Typed{"$100000001", 0, 0},
           Typed{"00000000000000000000012", 12, 12},
           Typed{"", 0, 0},
           Typed{"   ", 0, 0},
           Typed{"+", 0, 0},
           Typed{"$", 0, 0},
           Typed{"1.5", 0, 0},
           Typed{"1 2", 0, 0},
           Typed{"abc", 0, 0},
           Typed{"$1G", 0, 0},
           Typed{"EXIT", 0, 0},
           Typed{"Help", 0, 0},
           Typed{"help", 13, 0},  // the help command; no such word for a byte
       }) {
    TestGame t;
    // The line is typed twice because each reader uses up one copy.
    t.script.TypeLine(c.line);
    t.script.TypeLine(c.line);
    EXPECT_EQ(ReadCommandNumber(t.g), c.command) << '"' << c.line << '"';
    EXPECT_EQ(ReadByteNumber(t.g), c.byte) << '"' << c.line << '"';
  }
}

TEST(ReadNumbers, RealTexts) {
  struct Case {
    const char* line;
    double value;
  };
  // Words and forms that strtod would take, such as inf, nan and 0x10, count as 0 here, and so
  // does an exponent without digits. A point needs digits on one side only.
  for (Case c :
       {Case{"45", 45}, Case{"  -1.5e2", -150}, Case{"+0.25", 0.25}, Case{".5", 0.5}, Case{"3.", 3},
        Case{"2E-1", 0.2}, Case{"12 ", 0}, Case{"", 0}, Case{"-", 0}, Case{"1e", 0}, Case{"1e+", 0},
        Case{"$10", 0}, Case{"inf", 0}, Case{"nan", 0}, Case{"-infinity", 0}, Case{"1e999", 0},
        Case{"1e-999", 0}, Case{"0x10", 0}, Case{"1,5", 0}}) {
    TestGame t;
    t.script.TypeLine(c.line);
    EXPECT_DOUBLE_EQ(ReadRealNumber(t.g), c.value) << '"' << c.line << '"';
  }
}

// The value of a real text is the nearest double, to the bit, on every standard library; past
// the largest real there is none, and a text too small for any real but not zero is none too.
TEST(ReadNumbers, RealTextsAtTheEdgesOfTheRange) {
  struct Case {
    const char* line;
    double value;
  };
  for (Case c : {Case{"0.1", 0.1}, Case{"2.2250738585072011e-308", 2.2250738585072009e-308},
                 Case{"4.9e-324", std::numeric_limits<double>::denorm_min()},
                 Case{"1.7976931348623157e308", std::numeric_limits<double>::max()},
                 Case{"1.7976931348623159e308", 0}, Case{"-2e-324", 0}, Case{"0e-999", 0},
                 Case{"123456789012345678901234567890", 1.2345678901234568e+29}}) {
    TestGame t;
    t.script.TypeLine(c.line);
    const double got = ReadRealNumber(t.g);
    // Comparing the bytes also tells -0 from 0, so the refused -2e-324 must come back as positive
    // zero.
    EXPECT_EQ(std::memcmp(&got, &c.value, sizeof got), 0) << '"' << c.line << "\" gave " << got;
  }
}

TEST(ReadNumbers, HugeRealTextStaysFinite) {
  TestGame t;
  std::string digits(250, '9');
  t.script.TypeLine(digits);
  EXPECT_DOUBLE_EQ(ReadRealNumber(t.g), 1e250);
}

TEST(ReadNumbers, ExitAtAQuestionEndsTheProgramWithTheClosingScreen) {
  TestGame t;
  t.script.TypeLine("exit");
  // Run yields the exit code when the program ends inside the call; nullopt, as in the next test,
  // means the call returned normally.
  auto code = t.Run([&] { ReadCommandNumber(t.g); });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(t.con.Columns(), 80);
  EXPECT_NE(t.Row(1).find("* Nebulox *"), std::string::npos);
}

TEST(ReadNumbers, ExitIsNoWordForAByte) {
  TestGame t;
  t.script.TypeLine("exit");
  // Starts at 1 so that the 0 expected below can only come from the reader.
  uint8_t value = 1;
  EXPECT_EQ(t.Run([&] { value = ReadByteNumber(t.g); }), std::nullopt);
  EXPECT_EQ(value, 0);
}

// Every game question reads its answer this way: typed in the question's colour, the text that
// follows back in light grey, whichever reader it is.
TEST(ReadInColour, TheAnswerShowsInTheColourGivenAndTheTextAfterInLightGrey) {
  TestGame t;
  t.con.MoveCursor(1, 12);
  t.con.WriteText("Angle ? ");
  t.script.TypeLine("45.5");
  t.script.TypeLine("300");
  EXPECT_DOUBLE_EQ(ReadInColour(t.g, kRed, ReadRealNumber), 45.5);
  EXPECT_EQ(ReadInColour(t.g, kLightGreen, ReadByteNumber), 44);
  t.con.WriteText("ok");
  EXPECT_EQ(t.Text(12), "Angle ? 45.5");
  EXPECT_EQ(t.At(8, 12).fg, kLightGrey);  // the question's own blank
  // The question fills columns 1 to 8, so the four characters of 45.5 stand in columns 9 to 12.
  for (int col = 9; col <= 12; ++col) EXPECT_EQ(t.At(col, 12).fg, kRed) << col;
  for (int col = 1; col <= 3; ++col) EXPECT_EQ(t.At(col, 13).fg, kLightGreen) << col;
  EXPECT_EQ(t.Text(14), "ok");
  EXPECT_EQ(t.At(1, 14).fg, kLightGrey);
  EXPECT_FALSE(t.At(1, 14).blink);
}

// The chooser as the movement command uses it, with the keys pressed one after another.
struct Chooser {
  std::vector<uint8_t> keys;
  int choice;
};

TEST(ChooseOption, ArrowsWrapAndEnterChooses) {
  // With two options, two steps the same way lead back to the first, and one step left from the
  // first wraps to the second.
  for (const Chooser& c :
       {Chooser{{scan::kDown, scan::kDown}, 1}, Chooser{{scan::kLeft}, 2}, Chooser{{}, 1},
        Chooser{{scan::kRight}, 2}, Chooser{{scan::kUp, scan::kUp}, 1}}) {
    TestGame t;
    for (uint8_t k : c.keys) t.script.Tap(k);
    t.script.Tap(scan::kEnter, 13);
    int got = ChooseOption(t.g, "Mode de déplacement"_cp, "Par secteur"_cp, "Par Tableau"_cp);
    EXPECT_EQ(got, c.choice) << c.keys.size() << " keys";
    // The highlight follows the choice; nothing typed here reaches a later prompt.
    int on = 11 + got, off = got == 1 ? 13 : 12;
    // Option 1 stands in row 12 and option 2 in row 13, hence 11 + got for the highlighted row.
    EXPECT_EQ(t.At(15, on).fg, 14);
    EXPECT_EQ(t.At(15, on).bg, 3);
    EXPECT_EQ(t.At(15, off).fg, 7);
    EXPECT_EQ(t.At(15, off).bg, 0);
    EXPECT_FALSE(t.con.KeyAvailable());
  }
}

TEST(ChooseOption, DrawsTitleAndOptionsCentred) {
  TestGame t;
  t.script.Tap(scan::kEnter, 13);
  ChooseOption(t.g, "Mode de déplacement"_cp, "Par secteur"_cp, "Par Tableau"_cp);
  // Centred in 40 columns with the odd blank on the right: the 19 characters of the title leave 21
  // blanks, 10 before and 11 after.
  EXPECT_EQ(t.Row(11), std::string(10, ' ') + "Mode de déplacement" + std::string(11, ' '));
  EXPECT_EQ(t.At(11, 11), (Cell{'M', 2, 0, false}));
  EXPECT_EQ(t.Row(12), std::string(14, ' ') + "Par secteur" + std::string(15, ' '));
  EXPECT_EQ(t.At(15, 12), (Cell{'P', 14, 3, false}));
  EXPECT_EQ(t.At(15, 13), (Cell{'P', 7, 0, false}));
  EXPECT_EQ(t.con.Foreground(), 7);
  EXPECT_EQ(t.con.Background(), 0);
}

TEST(ChooseOption, AHeldKeyMovesTheChoiceOnce) {
  TestGame t;
  // Down held from 100 ms to 900 ms; Enter afterwards.
  t.script.PressAt(100, scan::kDown);
  // If the choice also moved on key repeats during these 800 ms, it could wrap back to the first
  // option.
  t.script.ReleaseAt(900, scan::kDown);
  t.script.TapAt(1000, scan::kEnter, 13);
  EXPECT_EQ(ChooseOption(t.g, "Mode de déplacement"_cp, "Par secteur"_cp, "Par Tableau"_cp), 2);
  EXPECT_EQ(t.At(15, 13).bg, 3);
}

}  // namespace
