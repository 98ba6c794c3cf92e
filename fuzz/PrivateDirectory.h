// A directory of the fuzz process's own, where the game reads and rewrites Nebulox.ini: no run
// ever sees or touches a real configuration file.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class PrivateDirectory {
 public:
  // Made once per process (each libFuzzer worker gets its own); removed at exit.
  static PrivateDirectory& Get() {
    static PrivateDirectory dir;
    return dir;
  }

  // The game's current directory for the length of one run. PATH leads nowhere, so the
  // configuration file is only ever found here.
  class Scope {
   public:
    Scope() {
      if (chdir(Get().path_.c_str()) != 0) Fail("cannot enter the private directory");
    }
    ~Scope() { LeaveForHome(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Back to the directory the fuzzer started in, so its crash report lands where it expects.
  static void LeaveForHome() {
    if (chdir(Get().home_.c_str()) != 0) Fail("cannot go back to the starting directory");
  }

  const std::string& Path() const { return path_; }

 private:
  PrivateDirectory() {
    home_ = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "nebulox-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a private directory");
    path_ = pattern;
    setenv("PATH", (path_ + "/nowhere").c_str(), 1);
  }
  ~PrivateDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, std::strerror(errno));
    std::abort();
  }

  std::string home_;
  std::string path_;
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
    arg = owned.emplace_back(std::string(kFlag) + home + std::string(a.substr(kFlag.size()))).data();
  }
  if (!given) args.push_back(owned.emplace_back(std::string(kFlag) + home).data());
  *argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  *argv = args.data();
}
