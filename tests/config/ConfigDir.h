// Tests of the configuration file run in a fresh directory of their own, with a PATH that leads
// nowhere, so they never see or touch a real Nebulox.ini.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/script/ScriptFrontend.h"

class ConfigDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    home_ = fs::current_path();
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("nebulox-config-" + std::to_string(seed()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    if (const char* p = std::getenv("PATH")) path_ = p;
    setenv("PATH", (dir_ / "nowhere").c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    if (path_) setenv("PATH", path_->c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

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

  std::filesystem::path dir_;

 private:
  std::filesystem::path home_;
  std::optional<std::string> path_;
};
