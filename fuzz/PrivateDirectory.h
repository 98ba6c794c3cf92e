// A directory of the fuzz process's own, where the game reads and rewrites Nebulox.ini: no run
// ever sees or touches a real configuration file.
#pragma once
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScratchDir.h"

// Made at the first call (each libFuzzer worker gets its own), PATH leading nowhere so the
// configuration file is only ever found there; removed at exit.
inline support::ScratchDir& PrivateDirectory() {
  static support::ScratchDir dir({.pathNowhere = true});
  return dir;
}

// The game's current directory for the length of one run; then back to the directory the
// fuzzer started in, so its crash report lands where it expects.
class InPrivateDirectory {
 public:
  InPrivateDirectory() { PrivateDirectory().Enter(); }
  ~InPrivateDirectory() { PrivateDirectory().Leave(); }
  InPrivateDirectory(const InPrivateDirectory&) = delete;
  InPrivateDirectory& operator=(const InPrivateDirectory&) = delete;
};

// A crash inside a run happens in the private directory, and libFuzzer would write the crashing
// input there. Called from LLVMFuzzerInitialize, before libFuzzer reads its flags: the artifact
// prefix becomes absolute, from the starting directory.
inline void AnchorArtifacts(int* argc, char*** argv) {
  constexpr std::string_view kFlag = "-artifact_prefix=";
  static std::deque<std::string> owned;  // stays in place as it grows
  static std::vector<char*> args;
  const std::string home = std::filesystem::current_path().string() + "/";
  args.assign(*argv, *argv + *argc);
  bool given = false;
  for (char*& arg : args) {
    std::string_view a(arg);
    if (!a.starts_with(kFlag)) continue;
    given = true;
    if (a.substr(kFlag.size()).starts_with("/")) continue;
    arg =
        owned.emplace_back(std::string(kFlag) + home + std::string(a.substr(kFlag.size()))).data();
  }
  if (!given) args.push_back(owned.emplace_back(std::string(kFlag) + home).data());
  *argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  *argv = args.data();
}
