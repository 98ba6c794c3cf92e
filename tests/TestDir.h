// Runs a test inside a fresh temporary directory (the game reads and writes its files there).
#pragma once
#include <filesystem>
#include <random>
#include <string>

struct TestDir {
  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::path dir;
  TestDir() {
    std::random_device seed;
    dir = std::filesystem::temp_directory_path() / ("nebulox-test-" + std::to_string(seed()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~TestDir() {
    std::filesystem::current_path(home);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;
};
