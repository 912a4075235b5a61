#pragma once
// A folder of the running test's own: `prefix` and the test's name under the
// temporary folder, so tests running side by side never share one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kestrana::test {

inline std::filesystem::path TestFolder(const std::string& prefix) {
    return std::filesystem::temp_directory_path() /
           (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

}  // namespace kestrana::test
