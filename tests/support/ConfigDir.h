// Tests of the configuration file run in a fresh directory of their own, with a PATH that leads
// nowhere, so they never see or touch a real Nebulox.ini.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/script/ScriptFrontend.h"
#include "support/ScratchDir.h"

class ConfigDirTest : public ::testing::Test {
 protected:
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Put(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The lines of a file written with CR LF ends; a stray CR or LF stays inside its line.
  static std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));  // an unfinished last line
    return lines;
  }
  static std::string Join(const std::vector<std::string>& lines, const std::string& end) {
    std::string out;
    for (const std::string& l : lines) out += l + end;
    return out;
  }
  template <class F>
  static std::optional<ScriptExit> ExitOf(F&& f) {
    try {
      f();
    } catch (const ScriptExit& e) {
      return e;
    }
    return std::nullopt;
  }

  support::ScratchDir scratch_{{.current = true, .pathNowhere = true}};
  const std::filesystem::path dir_ = scratch_.Path();
};
