// The window's remembered place and size: written and read back, and every
// kind of bad file read as "no placement" so the window opens in the middle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/WindowPlacement.h"

using eng::WindowPlacement;
namespace fs = std::filesystem;

namespace {
// Must be built inside a running test, since the directory takes that test's name to keep tests
// apart.
struct TempDirectory {
  fs::path path;
  TempDirectory() {
    path = fs::temp_directory_path() /
           ("stowaway-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    // A parameterised test's name holds a slash, so more than one level may have to be made.
    fs::create_directories(path);
  }
  ~TempDirectory() {
    // With an error code the removal does not throw on a file system error, which in a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};
}  // namespace

TEST(WindowPlacement, SavedPlacementIsReadBackInAFileOfItsOwn) {
  TempDirectory dir;
  EXPECT_FALSE(WindowPlacement::Load(dir.path.string())) << "no file yet";
  // A negative x is valid, as on a screen left of the main one.
  const WindowPlacement p{-300, 40, 450, 800, true};
  ASSERT_TRUE(p.Save(dir.path.string()));
  EXPECT_TRUE(fs::exists(dir.path / "window.json"));
  EXPECT_FALSE(fs::exists(dir.path / "window.json.tmp"));
  const auto back = WindowPlacement::Load(dir.path.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -300);
  EXPECT_EQ(back->y, 40);
  EXPECT_EQ(back->width, 450);
  EXPECT_EQ(back->height, 800);
  EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlacement, UnwritableDirectoryFailsWithoutThrowing) {
  // The extra parentheses keep the commas in the braces from splitting the macro's argument.
  EXPECT_FALSE((WindowPlacement{0, 0, 400, 700, false}.Save("/nonexistent-dir/for/window")));
}

// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BadCase {
  const char* name;
  const char* text;
};
class WindowPlacementBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(WindowPlacementBad, GivesNoPlacement) {
  EXPECT_FALSE(WindowPlacement::FromJson(GetParam().text));
  TempDirectory dir;
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // Load reads it.
  std::ofstream(dir.path / "window.json") << GetParam().text;
  EXPECT_FALSE(WindowPlacement::Load(dir.path.string()));
}

// 199 and 16385 are each one step outside the allowed sides of 200 to 16384, and 99999999999 is
// more than a 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(Files, WindowPlacementBad,
                         ::testing::Values(BadCase{"Empty", ""}, BadCase{"NotJson", "x=1"},
                                           BadCase{"Array", "[1,2,3,4]"},
                                           BadCase{"MissingHeight", R"({"x":0,"y":0,"width":400})"},
                                           BadCase{"TextNumber", R"({"x":"0","y":0,"width":400,"height":700})"},
                                           BadCase{"Fraction", R"({"x":0.5,"y":0,"width":400,"height":700})"},
                                           BadCase{"TooSmall", R"({"x":0,"y":0,"width":199,"height":700})"},
                                           BadCase{"TooLarge", R"({"x":0,"y":0,"width":400,"height":16385})"},
                                           BadCase{"Negative", R"({"x":0,"y":0,"width":-400,"height":700})"},
                                           BadCase{"FarAway", R"({"x":99999999999,"y":0,"width":400,"height":700})"}),
                         [](const ::testing::TestParamInfo<BadCase>& c) { return std::string(c.param.name); });

TEST(WindowPlacement, SmallestAndLargestSidesAndAMissingFullscreenAreTaken) {
  // Both limits are inclusive, and without a fullscreen entry the window is not fullscreen.
  const auto p = WindowPlacement::FromJson(R"({"x":10,"y":-20,"width":200,"height":16384})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 200);
  EXPECT_EQ(p->height, 16384);
  EXPECT_FALSE(p->fullscreen);
}
