// A fixture that runs schemes-render as a process in a directory of its
// own, removed after the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support/render_process.h"

namespace schemes {

class RenderInDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests: "Case/0"
    dir = std::filesystem::temp_directory_path() /
          ("schemes_render_test_" + std::to_string(::getpid()) + "_" + test);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs schemes-render with the arguments, separated by spaces.
  RenderProcess render(const std::string& arguments) const {
    std::istringstream words(arguments);
    std::vector<std::string> split;
    for (std::string word; words >> word;) split.push_back(word);
    return runSchemesRender(split, dir);
  }

  std::filesystem::path dir;
};

}  // namespace schemes
