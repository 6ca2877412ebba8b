#include "room_fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace vorn::test {

std::filesystem::path FreshFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + tag;
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps runs of the same test in other builds or worktrees apart.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("vorn_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vorn::test
