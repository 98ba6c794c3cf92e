// The games of a run, journaled in the folder they play in, and the interrupted one of an
// earlier run brought back first when the player wants it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/Catalogue.h"
#include "console/Console.h"
#include "console/Files.h"
#include "console/Frontend.h"
#include "platform/record/Journal.h"
#include "platform/record/RecordingWriter.h"

namespace record {

struct JournaledRun {
  enum class Answer { kAsk, kResume, kNew };
  std::string version;
  std::optional<uint64_t> seed;  // the run's, when the player set one
  std::string language = "fr";   // the code of the language a new game plays in
  Answer answer = Answer::kAsk;
  // Where the journal is kept; empty when the front-end keeps none (and has said why).
  std::string journal = kJournalName;
  // The question on the live front-end: true to resume.
  std::function<bool(Frontend&)> ask;
  // The games on that console, from that seed (never returns but by the front-end's exit).
  std::function<void(Console&, uint64_t)> play;
  // The console as the front-end wants it (its font).
  std::function<void(Console&)> setUp;
  // The files the game reads before it starts.
  std::function<std::vector<std::string>(Files&)> gameFiles;
  // One line for the player about the journal, where it changes no screen of the game, in the
  // player's language.
  std::function<void(const std::string&)> say;
  catalogue::Language speaks = nullptr;
  // The recording the player asked for, when there is one: the whole run, a resumed game's
  // part played before the interruption included.
  RecordingWriter* record = nullptr;
  // The line that ends a run whose recording's start cannot be written, from the reason (required
  // with a recording).
  std::function<std::string(const std::string&)> cannotWrite;
  // Drawn when the run has no seed of its own.
  std::function<uint64_t()> drawSeed;
};

// Plays the run on live with the disk's files; returns only if the games do.
void PlayJournaled(Frontend& live, Files& disk, const JournaledRun& run);

}  // namespace record
