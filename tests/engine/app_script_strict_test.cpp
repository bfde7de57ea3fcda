// The scripted driver on input it must refuse or survive: numbers out of
// range, a byte-order mark, saved texts that are not UTF-8.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Json.h"
#include "engine/core/Store.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// The world is declared first because input, runner and driver are built on it; members are
// destroyed in reverse order, so it outlives all three.
struct StrictScript : ::testing::Test {
  World world;
  InputSystem input{world};
  HeadlessRunner runner{world};
  ScriptDriver driver{world, input, runner};
  std::unique_ptr<Store> oldStore;

  void SetUp() override {
    world.AddSystem(input);
    world.RegisterScene("Pad", [](World& w) { w.CreateObject("Joystick").AddComponent<Joystick>(); });
    world.LoadSceneNow("Pad");
    // The former store is kept so TearDown can put it back; in between, the texts the tests save
    // go to memory only.
    oldStore = Prefs::Install(Store::InMemory());
  }
  void TearDown() override {
    Prefs::Install(std::move(oldStore));
    // input is destroyed before the world, so it has to be taken out while both still exist.
    world.RemoveSystem(input);
  }
  int Run(const std::string& script, std::string& out, std::string& err) {
    std::istringstream in(script);
    std::ostringstream o, e;
    const int rc = driver.Run(in, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
};

}  // namespace

TEST_F(StrictScript, OutOfRangeNumbersAreErrorsAndRunNothing) {
  struct Case {
    const char* line;
    const char* errorStart;
  };
  // nan is neither below -1 nor above 1, so a check for those two alone would let it in, and the
  // twenty-digit count does not fit in 64 bits.
  const Case cases[] = {
      {"joystick 1.5 0", "script:1: joystick wants two numbers from -1 to 1"},
      {"joystick 0 -1.01", "script:1: joystick wants two numbers from -1 to 1"},
      {"joystick nan 0", "script:1: joystick wants two numbers from -1 to 1"},
      {"frames 1000001", "script:1: frames wants a whole number of frames from 0 to 1000000"},
      {"frames 99999999999999999999", "script:1: frames wants a whole number of frames from 0 to 1000000"},
      {"seconds 10000.5", "script:1: seconds wants a number of seconds from 0 to 10000"},
      {"seconds inf", "script:1: seconds wants a number of seconds from 0 to 10000"},
      {"until scene Pad 20000", "script:1: until scene wants a number of seconds from 0 to 10000"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(Run(std::string(c.line) + "\n", out, err), 1) << c.line;
    // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
    // message free to continue.
    EXPECT_EQ(err.rfind(c.errorStart, 0), 0u) << c.line << " gave: " << err;
  }
  EXPECT_EQ(world.time().frameCount, 0u) << "a refused command runs no frames";
  EXPECT_EQ(world.FindObjectOfType<Joystick>()->Direction(), (Vec2{0, 0})) << "a refused joystick moves nothing";

  // The edges themselves are fine.
  std::string out, err;
  EXPECT_EQ(Run("joystick -1 1\nframes 2\nseconds 0\n", out, err), 0) << err;
  EXPECT_EQ(world.FindObjectOfType<Joystick>()->Direction(), (Vec2{-1, 1}));
  EXPECT_EQ(world.time().frameCount, 2u);
}

TEST_F(StrictScript, ALeadingByteOrderMarkIsSkipped) {
  std::string out, err;
  // The literals are split after \xBF because a hex escape takes in every hex digit that follows,
  // and the f of frames is one.
  EXPECT_EQ(Run("\xEF\xBB\xBF"
                "frames 3\n\xEF\xBB\xBF"
                "frames 1\n",
                out, err),
            1);
  EXPECT_EQ(world.time().frameCount, 3u) << "the first line ran";
  EXPECT_EQ(err.rfind("script:2: unknown command", 0), 0u) << "only a leading mark is skipped: " << err;
}

TEST_F(StrictScript, StoredTextThatIsNotUtf8DumpsWithReplacement) {
  // \xC3 opens a two-byte sequence that \x28, a plain parenthesis, cannot finish, so the dump
  // replaces the first byte and keeps the second; \xFF occurs nowhere in UTF-8. \xEF\xBF\xBD below
  // is the replacement character.
  Prefs::Get().SetString("PlayerData", "{\"name\":\"bad \xC3\x28 \xFF\"}");
  Prefs::Get().SetString("PlayerData.unreadable", "\xFE\xFE");
  std::string out, err;
  EXPECT_EQ(Run("dump store\ndump store\n", out, err), 0) << err;
  std::istringstream lines(out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, second);
  const json::Json j = json::Json::parse(first);
  EXPECT_EQ(j["PlayerData"], "{\"name\":\"bad \xEF\xBF\xBD( \xEF\xBF\xBD\"}");
  EXPECT_EQ(j["PlayerData.unreadable"], "\xEF\xBF\xBD\xEF\xBF\xBD");
}
