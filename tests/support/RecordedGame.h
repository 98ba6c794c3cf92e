// Recordings made in memory of games played by script, as --record makes them, and their check
// as --replay FILE --check makes it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "config/Config.h"
#include "console/LanguageChoice.h"
#include "platform/files/DiskFiles.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/ReplayFrontend.h"
#include "program/ProgramFlow.h"
#include "support/TestGame.h"

// A script whose window can be closed, as the window's close button does, with a look at each
// screen shown.
struct ClosableScript : ScriptFrontend {
  bool closed = false;
  std::function<void(const Screen&)> watch;
  bool CloseRequested() override { return closed; }
  void Present(const Screen& s) override {
    ScriptFrontend::Present(s);
    if (watch) watch(s);
  }
};

// The script's keys go to a game whose front-end is the recorder in front of the script.
struct ScriptRecording {
  ClosableScript script;
  std::unique_ptr<record::RecordingWriter> writer;  // in memory unless given a file's
  record::RecordingWriter& out = *writer;
  DiskFiles disk;
  record::RecordingFiles files{disk, out};
  record::RecordingFrontend recorder{script, out};
  Console con{recorder, files};
  uint64_t seed;

  explicit ScriptRecording(uint64_t s, std::unique_ptr<record::RecordingWriter> w = nullptr)
      : writer(w ? std::move(w) : std::make_unique<record::RecordingWriter>()), seed(s) {
    out.Header(NEBULOX_VERSION, seed, files.SearchPath(), files.DataDirectories());
    files.Capture(GameFiles(files));
    out.Start();
  }
  // The program until it ends (its exit code) or the script has no key left (nothing).
  std::optional<int> Play() {
    try {
      PlayGames(con, seed);
    } catch (const ScriptExit& e) {
      return e.code;
    } catch (const ScriptOutOfInput&) {
    }
    return std::nullopt;
  }
  std::string Text() {
    std::string reason;
    EXPECT_TRUE(out.Flush(reason)) << reason;
    return out.Written();
  }
};

// The reports the tests read are the English ones.
inline catalogue::Language English() {
  return *catalogue::LanguageNamed("en");
}

inline record::Recording Parsed(const std::string& text) {
  std::string error;
  std::optional<record::Recording> r = record::ParseRecording(text, error, English());
  EXPECT_TRUE(r) << error;
  return r ? *r : record::Recording{};
}

inline record::ReplayEnd Check(const record::Recording& r) {
  return record::CheckRecording(
      r, [](Console& con, uint64_t seed) { PlayGames(con, seed); }, English());
}
inline record::ReplayEnd Check(const std::string& text) {
  return Check(Parsed(text));
}

// A Nebulox.ini in that folder that asks for typed command numbers.
inline void WriteTypedModeConfig(const std::filesystem::path& dir) {
  struct Back {
    std::filesystem::path home = std::filesystem::current_path();
    ~Back() { std::filesystem::current_path(home); }
  } back;
  std::filesystem::current_path(dir);
  TestGame t;
  t.g.settings.Commande_Affichage = 1;
  WriteConfig(t.g);
}

// What a folder holds, names and bytes, but for the names left out.
inline std::map<std::string, std::string> Listing(const std::filesystem::path& dir,
                                                  const std::set<std::string>& skip = {}) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (skip.count(name)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}
