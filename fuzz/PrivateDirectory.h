// A directory of the fuzz process's own, where the game reads and rewrites Nebulox.ini: no run
// ever sees or touches a real configuration file.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A crash inside a run happens in the private directory; unless told otherwise libFuzzer would
// write the crashing input there. Called from LLVMFuzzerInitialize, before libFuzzer reads its
// flags: gives it the starting directory as an absolute artifact prefix.
inline void AnchorArtifacts(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::string_view((*argv)[i]).starts_with("-artifact_prefix=")) return;
  static std::string flag = "-artifact_prefix=" + std::filesystem::current_path().string() + "/";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.push_back(flag.data());
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
}
