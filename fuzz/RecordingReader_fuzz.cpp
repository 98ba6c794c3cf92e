// Arbitrary bytes as a recording: the reader takes them or refuses them in one line, and what it
// takes plays to an end (every frame matches, or one differs) without fault. The replay's files
// are the recording's, in memory: no run reads or writes a file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/record/Recording.h"
#include "platform/record/ReplayFrontend.h"
#include "program/ProgramFlow.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "\nNebulox recording invariant failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<record::Recording> r =
      record::ParseRecording(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!r) {
    if (error.empty() || error.find('\n') != std::string::npos)
      Fail("the reason is not one line: '" + error + "'");
    return 0;
  }
  record::ReplayEnd end =
      record::CheckRecording(*r, [](Console& con, uint64_t seed) { PlayGames(con, seed); });
  if (end.message.empty()) Fail("a replay ended without saying how");
  return 0;
}
