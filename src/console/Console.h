// The console services: the text screen, the keyboard as a model of time, pauses, the clock
// and its alarm. Every wait blocks in the front-end; nothing here spins.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/Catalogue.h"
#include "console/Fifo.h"
#include "console/Files.h"
#include "console/Frontend.h"
#include "console/Screen.h"

using AlarmHook = std::function<void()>;

class Console : public Screen {
 public:
  Console(Frontend& frontend, Files& files);

  // Keyboard.
  uint8_t LastKeyEvent();
  bool KeyAvailable();
  uint8_t GetKey();  // waits for a typed character when none is there
  void FlushKeys();
  void WaitAnyKey();  // FlushKeys until LastKeyEvent changes
  // The screen that read the key scan (its press or its release as the last key event) closes
  // on it: a press is followed to its release, then LastKeyEvent reads 0 until the next key
  // action, so the turn's end and the next screen do not take that key for theirs.
  void ConsumeKey(uint8_t scan);
  void WaitKeyAvailable();  // lets time run until a typed character waits
  std::string ReadLine();   // echoed at the cursor, at most 255 characters

  // Time.
  void Pause(int hundredths);
  void WaitRetrace();
  ClockTime ReadClock();
  // Arms the one-shot alarm with handler as the alarm hook; returns the hook it replaced.
  AlarmHook ArmAlarm(uint8_t hours, uint8_t minutes, uint8_t seconds, AlarmHook handler);
  void DisarmAlarm() { alarmAt_.reset(); }
  void SetAlarmHook(AlarmHook hook) { hook_ = std::move(hook); }

  // Milliseconds on the front-end's monotonic clock.
  int64_t Now() { return frontend_.Now(); }

  // The files the game reads and writes.
  Files& FileSystem() { return *files_; }
  void SetFileSystem(Files& files) { files_ = &files; }

  // The language the game speaks (nullptr: French, the language of its code), and a text in it.
  catalogue::Language Language() const { return language_; }
  void SetLanguage(catalogue::Language language) { language_ = language; }
  std::string_view Say(catalogue::MarkedText text) const { return catalogue::Say(language_, text); }
  // The text with its placeholders filled (%s in order, %N$s the Nth value).
  std::string Say(catalogue::MarkedText text,
                  std::initializer_list<std::string_view> values) const {
    return catalogue::Fill(Say(text), values);
  }
  // The text in the game's language written at the cursor: its words in the foreground it
  // finds, each value in its own colour, wherever the translation puts it; that foreground
  // is the current one again after it.
  struct Value {
    std::string_view text;
    int colour;
  };
  void WriteSaid(catalogue::MarkedText text, std::initializer_list<Value> values);

  // A game of the run begins, with what it takes from the games before it (lines the game makes
  // of its own state), or has ended (its end screen is shown, or it was abandoned).
  void InGame(bool playing, std::vector<std::string> carried = {}) {
    carried_ = std::move(carried);
    frontend_.InGame(playing);
  }
  // What the game beginning now takes from the games before it: the console's own lines (the
  // keys on their way, the alarm) and the game's, as given to InGame.
  std::vector<std::string> RunCarry() const;
  // The console as the games before this one left it, from such lines; the game's are kept for
  // TakeInherited.
  void ContinueRun(const std::vector<std::string>& lines);
  // The game's lines of a run continued here, once; nothing when the run starts here.
  std::optional<std::vector<std::string>> TakeInherited() {
    return std::exchange(inherited_, std::nullopt);
  }

  // Program end, through the front-end.
  [[noreturn]] void Exit(int code, std::string_view report = {});
  // The player leaves the program: what the program registered as its close runs (its closing
  // screen and exit); without one the console ends the program with code 0. A close asked for
  // by the front-end (a window's close button) takes the same path.
  [[noreturn]] void Close();
  void SetCloseHook(std::function<void()> hook) { closeHook_ = std::move(hook); }

 private:
  struct Release {
    int64_t time;
    uint8_t scan;
  };
  // Takes what the front-end has, making the releases of taps; nothing is applied yet.
  void Fetch();
  // Applies the next key action whose time has come; false when there is none.
  bool ApplyNext();
  void ApplyAllDue();
  void CheckAlarm();
  // Fetch, apply every due action, ring the alarm when its time has come.
  void Pump();
  void WaitStep(int64_t deadline, bool wantsInput);
  void NotPolling() { polling_ = false; }

  Frontend& frontend_;
  Files* files_;
  std::vector<KeyAction> arrived_;
  // Key actions whose time has come, in order, not yet applied: a wait for a key applies one
  // at a time, so a burst of keys is still seen key by key.
  Fifo<KeyAction> due_;
  Fifo<uint8_t> typed_;
  std::optional<Release> release_;
  uint8_t lastKey_ = 0;
  uint8_t lastRead_ = 0;
  uint64_t pollVersion_ = 0;
  int sameReads_ = 0;  // reads in a row that found the same event
  bool polling_ = false;
  std::optional<int64_t> alarmAt_;
  AlarmHook hook_;
  bool inAlarm_ = false;
  std::function<void()> closeHook_;
  bool closing_ = false;
  catalogue::Language language_ = nullptr;
  std::vector<std::string> carried_;
  std::optional<std::vector<std::string>> inherited_;
};
