/*
 * Checks how SDL key presses, typed text and close events reach the game as PC scan codes and
 * characters. The KeyMap tests are pure table checks without a window. The WindowTest ones open a
 * window for each test, push made-up SDL events into the queue and compare what Poll hands back.
 * The closing tests put a Console on the window, because there the wait for a key is what notices
 * the close.
 */
#include "platform/window/WindowFrontend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#include "console/Console.h"
#include "console/ScanCodes.h"
#include "platform/files/DiskFiles.h"
#include "platform/window/KeyMap.h"

namespace {

// The two functions are checked against each other, not against fixed numbers: both characters of
// a key, with and without shift, must lead back to the code of that one key.
TEST(KeyMap, EveryKeyThatTypesSendsTheCodeOfItsCharacter) {
  struct Case {
    SDL_Scancode key;
    const char* chars;
  };
  // The US layout, key by key, as SDL names them.
  for (Case c : {Case{SDL_SCANCODE_A, "aA"},           Case{SDL_SCANCODE_M, "mM"},
                 Case{SDL_SCANCODE_Q, "qQ"},           Case{SDL_SCANCODE_Z, "zZ"},
                 Case{SDL_SCANCODE_1, "1!"},           Case{SDL_SCANCODE_0, "0)"},
                 Case{SDL_SCANCODE_MINUS, "-_"},       Case{SDL_SCANCODE_EQUALS, "=+"},
                 Case{SDL_SCANCODE_LEFTBRACKET, "[{"}, Case{SDL_SCANCODE_SEMICOLON, ";:"},
                 Case{SDL_SCANCODE_APOSTROPHE, "'\""}, Case{SDL_SCANCODE_GRAVE, "`~"},
                 Case{SDL_SCANCODE_BACKSLASH, "\\|"},  Case{SDL_SCANCODE_COMMA, ",<"},
                 Case{SDL_SCANCODE_PERIOD, ".>"},      Case{SDL_SCANCODE_SLASH, "/?"},
                 Case{SDL_SCANCODE_SPACE, " "},        Case{SDL_SCANCODE_RETURN, "\r"},
                 Case{SDL_SCANCODE_ESCAPE, "\x1B"},    Case{SDL_SCANCODE_BACKSPACE, "\b"}})
    for (const char* ch = c.chars; *ch; ++ch)
      EXPECT_EQ(Set1ScanCode(c.key), ScanCodeOfChar(*ch))
          << SDL_GetScancodeName(c.key) << " " << *ch;
  // SDL numbers A to Z in one run, and 1 to 9 in another with 0 after the 9. Hence the second loop
  // stops at nine keys, and 0 stands in the table above.
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(Set1ScanCode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)), ScanCodeOfChar('a' + i));
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(Set1ScanCode(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i)), ScanCodeOfChar('1' + i));
}

TEST(KeyMap, TheGamesOtherKeysAndTheKeypad) {
  struct Case {
    SDL_Scancode key, keypad;
    uint8_t code;
  };
  // A navigation key and its keypad twin must give the same single byte, so the game cannot tell
  // them apart.
  for (Case c : {Case{SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, scan::kHome},
                 Case{SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, scan::kUp},
                 Case{SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, scan::kPgUp},
                 Case{SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, scan::kLeft},
                 Case{SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, scan::kRight},
                 Case{SDL_SCANCODE_END, SDL_SCANCODE_KP_1, scan::kEnd},
                 Case{SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, scan::kDown},
                 Case{SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, scan::kPgDn},
                 Case{SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, scan::kInsert},
                 Case{SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, scan::kDelete},
                 Case{SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, scan::kEnter}}) {
    EXPECT_EQ(Set1ScanCode(c.key), c.code) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(Set1ScanCode(c.keypad), c.code) << SDL_GetScancodeName(c.keypad);
  }
  EXPECT_EQ(Set1ScanCode(SDL_SCANCODE_F1), scan::kF1);
  EXPECT_EQ(Set1ScanCode(SDL_SCANCODE_F10), scan::kF1 + 9);
  EXPECT_EQ(Set1ScanCode(SDL_SCANCODE_APPLICATION), 0);  // no such key on the PC
  std::set<int> seen;
  // A key listed twice would make its code depend on which entry is found first. Codes stay above
  // 0, the answer for an unmapped key, and below kRelease, so that a press cannot be read as a
  // release.
  for (const KeyMapping& m : KeyMappings()) {
    EXPECT_TRUE(seen.insert(m.sdl).second) << SDL_GetScancodeName(m.sdl) << " twice";
    EXPECT_TRUE(m.set1 > 0 && m.set1 < scan::kRelease) << SDL_GetScancodeName(m.sdl);
  }
}

// A window on SDL's display-less driver; the events are pushed by the test.
class WindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<WindowFrontend> window;
  void SetUp() override {
    // The driver has to be chosen before Open, since SDL reads the variable when its video starts.
    // Where no window opens, the skip in SetUp also keeps the test's body from running with a null
    // window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window = WindowFrontend::Open(error);
    if (!window) GTEST_SKIP() << error;
  }
  void Key(Uint32 type, SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = SDL_GetTicks();
    // The event starts zeroed and its last byte is left alone, so the text stays terminated even
    // when it is cut to fit.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  std::vector<KeyAction> Actions() {
    std::vector<KeyAction> out;
    window->Poll(out);
    return out;
  }
};

// A release has the scan code of its press plus 128; ch is -1 when the action types nothing.
struct Want {
  uint8_t scan;
  int ch;
  bool autoRelease;
};
void ExpectActions(const std::vector<KeyAction>& got, std::vector<Want> want) {
  // The sizes are asserted first because the loop indexes both vectors by the length of got.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].scan, want[i].scan) << i;
    EXPECT_EQ(got[i].ch, want[i].ch) << i;
    EXPECT_EQ(got[i].autoRelease, want[i].autoRelease) << i;
  }
}

TEST_F(WindowTest, PressesAndReleasesWithTheCharactersTheyType) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_E);
  Text("É");  // the text input comes after its key's press
  Key(SDL_KEYUP, SDL_SCANCODE_E);
  Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  Key(SDL_KEYUP, SDL_SCANCODE_DOWN);
  // Seven events give six actions: the text joins the press of E as 18 with 144, É in code page
  // 437. The releases are 18 + 128 = 146 and 42 + 128 = 170.
  ExpectActions(Actions(), {{42, -1, false},
                            {18, 144, false},
                            {146, -1, false},
                            {170, -1, false},
                            {80, -1, false},
                            {208, -1, false}});
}

TEST_F(WindowTest, EnterBackspaceAndEscapeTypeTheirCharactersWithThePress) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
  Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  // No text event is pushed for these keys, so 13, 8 and 27 must come from the presses themselves.
  ExpectActions(
      Actions(),
      {{28, 13, false}, {28, 13, false}, {14, 8, false}, {1, 27, false}, {129, -1, false}});
}

TEST_F(WindowTest, TextWithoutAPressIsATapAndWhatCodePage437LacksIsDropped) {
  Text("ç€a");                                 // from an input method: ç, a euro sign, a
  Key(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION);  // a key the PC did not have
  // The ç (135) has no key in the map and gets scan code 0, while a gets its own key, 30. Both
  // carry autoRelease, as no release event will follow. The unmapped key adds no action.
  ExpectActions(Actions(), {{0, 135, true}, {30, 'a', true}});
}

TEST_F(WindowTest, AltEnterIsTheWindowsOwn) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDL_SCANCODE_LALT);
  // Alt still arrives, as 56 and 56 + 128 = 184, but both the press and the release of Enter are
  // held back.
  ExpectActions(Actions(), {{56, -1, false}, {184, -1, false}});
}

TEST_F(WindowTest, WaitWakesForAKeyAndOtherwiseSleepsToTheDeadline) {
  int64_t start = window->Now();
  window->Wait(start + 150, true);
  EXPECT_GE(window->Now(), start + 150);

  std::thread pusher([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
  });
  start = window->Now();
  window->Wait(kForever, true);
  pusher.join();
  EXPECT_LT(window->Now() - start, 2000);
  // Wait only wakes for the key and does not consume it: Poll still delivers it afterwards.
  ExpectActions(Actions(), {{30, -1, false}});
}

struct Closed {};

TEST_F(WindowTest, ClosingTheWindowRunsTheConsolesCloseHook) {
  DiskFiles disk(Owners::kKept);
  Console con(*window, disk);
  int closes = 0;
  con.SetCloseHook([&] {
    ++closes;
    throw Closed{};  // the program's exit never comes back
  });
  EXPECT_FALSE(con.KeyAvailable());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  // The hook runs inside the wait, and its exception passes out through the console to the caller.
  EXPECT_THROW(con.WaitKeyAvailable(), Closed);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(window->CloseRequested());
}

TEST_F(WindowTest, ClosingWithoutAHookEndsTheProgramWithCodeZero) {
  // The block runs in a child process, so the exit it provokes does not end the test program.
  // SDL_QUIT is the other event that counts as closing, beside the window's own close event.
  EXPECT_EXIT(
      {
        DiskFiles disk(Owners::kKept);
        Console con(*window, disk);
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        con.GetKey();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
