/*
 * Tests how the engine is driven by command-line options, fixed frames and text scripts instead of
 * a player. Most tests share a fixture holding one world, with a menu and a level registered in
 * it, and a script driver acting on that world through the input system and a headless runner. A
 * script goes in as text; the tests then compare its exit code, its output and its error lines
 * with the state of the world. World, frame rate and held input carry over from one script to the
 * next within a test, so the order of the runs matters. The last test starts the whole App and
 * checks its exit codes and a saved picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/SceneDump.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// Wanders by random steps, so a run's positions show whether it was seeded alike.
struct Wanderer : Component {
  void Update() override { transform().Translate({Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)}); }
};

// Two scenes: a menu whose Play button loads the level, and a level with a
// camera, a joystick and a wandering crewmate.
void RegisterScenes(World& w) {
  w.RegisterScene("Menu", [](World& world) {
    Canvas& canvas = ui::CreateCanvas(world, "Canvas");
    Button& play = ui::CreateButton(world, "Play", canvas.transform(), "PLAY");
    // The offset is from the centre of the canvas with y pointing up. On the 720 x 1280 screen the
    // button's centre is therefore at (360, 640 - 200) = (360, 440), the position the scene dump
    // is expected to give.
    play.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {300, 120});
    World* wp = &world;
    // The listener runs long after this builder has returned, so it keeps a pointer to the world.
    // LoadScene only asks for the change; scripts that click Play wait for it with "until scene".
    play.onClick.Add([wp] { wp->LoadScene("Level_1"); });
    Button& locked = ui::CreateButton(world, "Shop", canvas.transform(), "SHOP");
    // Stays disabled, so that tests have a button which is found by name but takes no click.
    locked.interactable = false;
    Image& bar = ui::CreateImage(world, "Progress", canvas.transform());
    bar.type = Image::Type::Filled;
    // A quarter is exact in binary, so the dump's "fill" can be compared with 0.25 without a
    // tolerance.
    bar.fillAmount = 0.25f;
  });
  w.RegisterScene("Level_1", [](World& world) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.AddComponent<Camera>();
    // The joystick has no shape to draw, which makes it the example of an object whose dump has
    // neither "screen" nor "size".
    world.CreateObject("Joystick").AddComponent<Joystick>();
    GameObject& crew = world.CreateObject("Crewmate");
    crew.SetTag("Crewmate");
    crew.AddComponent<Wanderer>();
    crew.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Capsule, Vec2{1, 1.4f}, Color(1, 0, 0, 1));
  });
}

// The order of the members matters: input, runner and driver are built on the world, so they come
// after it and are destroyed before it. The UI system is declared first and so outlives the world.
struct AppScript : ::testing::Test {
  UiSystem uiSystem;
  World world;
  InputSystem input{world};
  HeadlessRunner runner{world};
  ScriptDriver driver{world, input, runner};
  std::unique_ptr<Store> oldStore;

  // The systems join before the first scene loads, so the menu is built in a world that already
  // has them. The in-memory store replaces the real preferences, so a test neither reads nor
  // changes saved data.
  void SetUp() override {
    world.AddSystem(uiSystem);
    world.AddSystem(input);
    RegisterScenes(world);
    world.LoadSceneNow("Menu");
    oldStore = Prefs::Install(Store::InMemory());
  }
  // Puts back what is shared by the whole process, the preferences store and the clock, since a
  // script may have pinned the time. The systems are taken out here because input is destroyed
  // before the world, which must not be left holding it.
  void TearDown() override {
    Prefs::Install(std::move(oldStore));
    Clock::UseSystem();
    world.RemoveSystem(input);
    world.RemoveSystem(uiSystem);
  }
  // Runs a script; returns its exit code, fills out and err.
  int Run(const std::string& script, std::string& out, std::string& err) {
    // Each call gets fresh streams, so line numbers in error messages start again at 1 and out and
    // err hold this run only. The driver and the world are not reset: a rate set or a press held
    // by one call is still in force in the next.
    std::istringstream in(script);
    std::ostringstream o, e;
    const int rc = driver.Run(in, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
};

}  // namespace

TEST(AppOptionsParse, EngineFlagsAreReadAndTheRestKept) {
  // The lone "-" after --script must be taken as its value although it starts with a dash.
  // "--level 3" is not an engine flag, so both words are kept in order for the game to read; the
  // program name is not among them.
  const char* argv[] = {"stowaway", "--headless", "--level", "3",        "--data-dir", "/tmp/d",       "--frames",
                        "12",       "--seed",     "42",      "--script", "-",          "--screenshot", "out.png"};
  const AppOptions o = ParseAppOptions(static_cast<int>(std::size(argv)), argv);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.rest, (std::vector<std::string>{"--level", "3"}));
  EXPECT_TRUE(o.errors.empty());

  // Three separate mistakes, one error each: a word for a number, a negative seed, and a flag at
  // the end with no value. Parsing goes on after each of them.
  const char* bad[] = {"stowaway", "--frames", "ten", "--seed", "-1", "--data-dir"};
  const AppOptions b = ParseAppOptions(static_cast<int>(std::size(bad)), bad);
  EXPECT_EQ(b.errors.size(), 3u);
  EXPECT_FALSE(b.frames);
}

TEST(AppOptionsParse, FpsIsAWholeRateFromTenTo240) {
  struct Case {
    const char* value;
    std::optional<int> fps;
  };
  // Both ends of the range are tried with their neighbours: 10 and 240 pass, 9 and 241 do not. A
  // fraction is refused rather than rounded, so 60.5 gives no rate at all.
  for (const Case c : {Case{"30", 30}, Case{"10", 10}, Case{"240", 240}, Case{"9", std::nullopt},
                       Case{"241", std::nullopt}, Case{"60.5", std::nullopt}, Case{"sixty", std::nullopt}}) {
    SCOPED_TRACE(c.value);
    const char* argv[] = {"stowaway", "--fps", c.value};
    const AppOptions o = ParseAppOptions(3, argv);
    EXPECT_EQ(o.fps, c.fps);
    // A refused value must leave the rate unset and add exactly one error, so the caller can tell
    // it from a flag that was not given.
    EXPECT_EQ(o.errors.size(), c.fps ? 0u : 1u);
  }
  const char* bare[] = {"stowaway", "--fps"};
  EXPECT_EQ(ParseAppOptions(2, bare).errors, std::vector<std::string>{"--fps needs a value"});
}

TEST(AppRunner, FixedFramesAndUntil) {
  World world;
  HeadlessRunner runner(world, 0.02f);
  // One second at 0.02 s a frame is 50 frames.
  runner.RunSeconds(1.0);
  EXPECT_EQ(world.time().frameCount, 50u);
  EXPECT_NEAR(world.time().time, 1.0, 1e-5);
  int checks = 0;
  // The condition is tested before the first frame and again after each one. Its tenth check
  // therefore comes after nine frames, and the count goes from 50 to 59.
  EXPECT_TRUE(runner.RunUntil([&] { return ++checks == 10; }, 5.0));
  EXPECT_EQ(world.time().frameCount, 59u);
  // A condition that never holds uses up its whole limit: 0.1 s at 0.02 s a frame is 5 more
  // frames, from 59 to 64.
  EXPECT_FALSE(runner.RunUntil([] { return false; }, 0.1));
  EXPECT_EQ(world.time().frameCount, 64u);
  world.Quit();
  runner.RunFrames(10);
  EXPECT_EQ(world.time().frameCount, 64u) << "a world that quit runs no more frames";
}

TEST_F(AppScript, ClicksDumpsAndSceneChanges) {
  // Written straight to the store the fixture installed, so "dump store" has a number and a string
  // to show.
  Prefs::Get().SetInt("CurrentLevel", 3);
  Prefs::Get().SetString("PlayerData", "{\"level\":2}");
  std::string out, err;
  const int rc =
      Run("# a comment, then a blank line\n"
          "\n"
          "dump scene\n"
          "click Canvas/Play\n"
          "until scene Level_1 1\n"
          "joystick 0.5 -1\n"
          "frames 3\n"
          "dump store\n",
          out, err);
  EXPECT_EQ(rc, 0) << err;
  EXPECT_EQ(err, "");
  std::istringstream lines(out);
  std::string sceneLine, storeLine;
  std::getline(lines, sceneLine);
  std::getline(lines, storeLine);
  const json::Json scene = json::Json::parse(sceneLine);
  EXPECT_EQ(scene["scene"], "Menu");
  const json::Json& canvas = scene["objects"][0];
  EXPECT_EQ(canvas["name"], "Canvas");
  // The exact list pins the order in which components are reported, with the rectangle first, as
  // well as their names.
  EXPECT_EQ(canvas["components"], json::Json::array({"RectTransform", "Canvas"}));
  const json::Json& play = canvas["children"][0];
  EXPECT_EQ(play["name"], "Play");
  EXPECT_EQ(play["interactable"], true);
  EXPECT_EQ(play["components"], json::Json::array({"RectTransform", "Image", "Button"}));
  // The caption is a child object of the button, so its text is found one level down and not on
  // the button itself.
  EXPECT_EQ(play["children"][0]["text"], "PLAY");
  EXPECT_EQ(play["position"], json::Json::array({360, 440, 0}));
  EXPECT_EQ(play["size"], json::Json::array({300, 120})) << "its rectangle in screen pixels";
  EXPECT_FALSE(play.contains("screen")) << "UI elements have a size, not a projection";
  EXPECT_EQ(canvas["children"][1]["interactable"], false);
  EXPECT_EQ(canvas["children"][2]["fill"], 0.25);
  // The saved string happens to be JSON itself, but the dump must keep it as an escaped string and
  // not open it up into a nested object.
  EXPECT_EQ(storeLine, R"({"CurrentLevel":3,"PlayerData":"{\"level\":2}"})");

  EXPECT_EQ(world.activeSceneName(), "Level_1");
  Joystick* stick = world.FindObjectOfType<Joystick>();
  ASSERT_TRUE(stick);
  // The length of (0.5, -1) is about 1.12, yet the value comes back unchanged: the limit applies
  // to each axis and not to the length.
  EXPECT_EQ(stick->Direction(), (Vec2{0.5f, -1})) << "held, clamped";
}

TEST_F(AppScript, ClicksGoThroughTheRealRouting) {
  // A disabled button takes no click; covering a button hides it from clicks.
  int plays = 0;
  std::string out, err;
  // A second listener beside the menu's own, which counts the clicks that really reach the button.
  world.Find("Canvas/Play")->GetComponent<Button>()->onClick.Add([&] { ++plays; });
  Canvas* canvas = world.FindObjectOfType<Canvas>();
  // Created last on the canvas and stretched over it, so it lies on top of both buttons and takes
  // the clicks aimed at them.
  Image& cover = ui::CreateImage(world, "Cover", canvas->transform(), {0, 0, 0, 1});
  cover.GetComponent<RectTransform>()->Stretch();
  // A click that something else receives is not a script error. The exit code stays 0 and only the
  // counter shows that the button got nothing.
  EXPECT_EQ(Run("click Play\nclick Shop\n", out, err), 0) << err;
  EXPECT_EQ(plays, 0);
  cover.gameObject().SetActive(false);
  EXPECT_EQ(Run("click Play\n", out, err), 0) << err;
  EXPECT_EQ(plays, 1);

  // A scene object is pressed at its projection; with no UI there, the joystick takes it.
  EXPECT_EQ(Run("scene Level_1\npress Crewmate\n", out, err), 0) << err;
  EXPECT_TRUE(input.lastPressWentToJoystick());
  EXPECT_TRUE(world.FindObjectOfType<Joystick>()->isHeld());
  // The press was made by the previous script and is still held, so the release can come in a
  // script of its own.
  EXPECT_EQ(Run("release\n", out, err), 0);
  EXPECT_FALSE(world.FindObjectOfType<Joystick>()->isHeld());
}

TEST_F(AppScript, ErrorsAreReportedAndTheScriptGoesOn) {
  std::string out, err;
  const int rc =
      Run("fly away\n"
          "click Nobody\n"
          "click\n"
          "frames ten\n"
          "seconds -1\n"
          "joystick 1\n"
          "scene Nowhere\n"
          "clock 2024-13-01 10:00:00\n"
          "ads maybe\n"
          "ads complete\n"
          "dump state\n"
          "dump everything\n"
          "until scene Level_1 0.5\n"
          "dump scene\n",
          out, err);
  EXPECT_EQ(rc, 1);
  std::vector<std::string> lines;
  std::istringstream e(err);
  for (std::string l; std::getline(e, l);) lines.push_back(l);
  // Fourteen lines, of which only the last is valid, must give thirteen messages. "ads complete"
  // and "dump state" are well formed but fail here because this test sets no hook to answer them.
  ASSERT_EQ(lines.size(), 13u) << err;
  EXPECT_EQ(lines[0], "script:1: unknown command \"fly\"");
  EXPECT_EQ(lines[1], "script:2: no active object named \"Nobody\"");
  EXPECT_EQ(lines[12].rfind("script:13: scene \"Level_1\" not reached within 0.5 s", 0), 0u) << lines[12];
  // Half a second at the default 60 frames a second is 30 frames. The total also shows that the
  // refused "frames ten" and "seconds -1" ran none.
  EXPECT_EQ(world.time().frameCount, 30u) << "until ran its half second";
  EXPECT_NE(out.find("\"scene\":\"Menu\""), std::string::npos) << "the last line still ran";
}

// A script that cannot be read is no empty script: exit code 2 with a line
// saying why, and nothing of it runs past the point it could be read to.
TEST_F(AppScript, AScriptThatCannotBeReadStopsWithExitCode2) {
  // The process id in the name keeps test processes running at the same time from sharing, and
  // deleting, one directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stowaway-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"a missing file", "/nonexistent/script.txt", "script: cannot open /nonexistent/script.txt"},
      {"a directory", dir.string(), "is a directory, not a script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream o, e;
    EXPECT_EQ(driver.RunFile(c.path, o, e), 2);
    EXPECT_NE(e.str().find(c.says), std::string::npos) << e.str();
  }
  std::filesystem::remove_all(dir);

  // A line of 64 kB is read; one byte more stops the script there, however
  // long the stream goes on without a newline.
  const std::string longest = "# " + std::string(64 * 1024 - 2, 'x');
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "65537 bytes" : "65536 bytes");
    std::istringstream in("frames 1\n" + longest + (over ? std::string(1 << 20, 'y') : "") + "\nframes 1\n");
    std::ostringstream o, e;
    const auto framesBefore = world.time().frameCount;
    EXPECT_EQ(driver.Run(in, o, e), over ? 2 : 0) << e.str();
    // The line before the long one has already run, which gives 1 frame. Only when the long line
    // is accepted does the one after it run too, giving 2.
    EXPECT_EQ(world.time().frameCount - framesBefore, over ? 1u : 2u);
    if (over) {
      EXPECT_EQ(e.str(), "script:2: a line longer than 65536 bytes; the script stops here\n");
    }
  }
}

TEST_F(AppScript, HooksClockAndExtraCommands) {
  std::vector<ScriptDriver::AdAnswer> answers;
  driver.adsHook = [&](ScriptDriver::AdAnswer a) { answers.push_back(a); };
  driver.stateHook = [](World& w) {
    json::Json j;
    j["scene"] = w.activeSceneName();
    return j;
  };
  int bots = 0;
  driver.AddCommand("bot", [&](const ScriptDriver::Args& args, std::string& error) {
    // The arguments include the command's own name, so "bot 1" has size 2 and a bare "bot" has
    // size 1. Returning false makes the driver report the error text with its line number.
    if (args.size() != 2) {
      error = "bot wants a level";
      return false;
    }
    ++bots;
    return true;
  });
  std::string out, err;
  EXPECT_EQ(Run("ads close\nads unavailable\nads complete\ndump state\nbot 1\n"
                "clock 2024-02-28 23:59:30\nseconds 60\n",
                out, err),
            0)
      << err;
  EXPECT_EQ(answers,
            (std::vector<ScriptDriver::AdAnswer>{ScriptDriver::AdAnswer::Close, ScriptDriver::AdAnswer::Unavailable,
                                                 ScriptDriver::AdAnswer::Complete}));
  EXPECT_EQ(out, "{\"scene\":\"Menu\"}\n");
  EXPECT_EQ(bots, 1);
  // The 60 seconds start at 23:59:30 and so cross midnight by 30 seconds. The year is a leap year,
  // so the next day is 29 February and not 1 March.
  EXPECT_EQ(Clock::Now().ToString(), "2024-02-29 00:00:30") << "the pinned clock runs with game time";
  EXPECT_EQ(Run("bot\n", out, err), 1);
  EXPECT_EQ(err, "script:1: bot wants a level\n");
}

TEST_F(AppScript, DumpShowsWhereDrawnObjectsLandOnScreen) {
  // The camera sits 10 above the origin looking down: a crewmate at the
  // origin projects to the middle of the 720 x 1280 screen; one moved a unit
  // along x lands one unit's pixels to the right. The joystick draws nothing.
  world.LoadSceneNow("Level_1");
  GameObject* crew = world.Find("Crewmate");
  ASSERT_TRUE(crew);
  // Stopped so that its random steps cannot move it away from the positions set below.
  crew->GetComponent<Wanderer>()->SetEnabled(false);
  crew->transform().SetPosition({0, 0, 0});
  const float ppu = Camera::main(world)->PixelsPerUnit();
  std::string out, err;
  ASSERT_EQ(Run("dump scene\n", out, err), 0) << err;
  const json::Json scene = json::Json::parse(out);
  json::Json seen, stick;
  for (const json::Json& o : scene["objects"]) {
    if (o["name"] == "Crewmate") seen = o;
    if (o["name"] == "Joystick") stick = o;
  }
  ASSERT_TRUE(seen.contains("screen")) << out;
  EXPECT_EQ(seen["screen"], json::Json::array({360, 640}));
  EXPECT_FALSE(stick.contains("screen"));
  EXPECT_FALSE(stick.contains("size"));

  crew->transform().SetPosition({1, 0, 0});
  out.clear();
  ASSERT_EQ(Run("dump scene\n", out, err), 0) << err;
  const json::Json moved = json::Json::parse(out);
  for (const json::Json& o : moved["objects"]) {
    if (o["name"] == "Crewmate") {
      // The scale is read from the camera and not written as a number, so the check holds for
      // another zoom. The tolerance allows for rounding in the dump.
      EXPECT_NEAR(o["screen"][0].get<double>(), 360 + ppu, 0.01);
    }
  }
}

TEST_F(AppScript, FpsSetsTheFrameTimeOfWhatFollows) {
  std::string out, err;
  // 120 frames at 120 a second make one second. The next script adds 30 frames for its second,
  // hence 150 frames and 2 seconds in all.
  ASSERT_EQ(Run("fps 120\nframes 120\n", out, err), 0) << err;
  EXPECT_NEAR(world.time().time, 1.0, 1e-4);
  ASSERT_EQ(Run("fps 30\nseconds 1\n", out, err), 0) << err;
  EXPECT_EQ(world.time().frameCount, 150u);
  EXPECT_NEAR(world.time().time, 2.0, 1e-4);
  EXPECT_EQ(Run("fps 9\nfps 241\nfps\nframes 10\n", out, err), 1);
  EXPECT_EQ(err,
            "script:1: fps wants a whole number of frames a second from 10 to 240, not \"9\"\n"
            "script:2: fps wants a whole number of frames a second from 10 to 240, not \"241\"\n"
            "script:3: usage: fps N\n");
  // The rate of 30 was set by the script before, so the 10 frames last a third of a second. At the
  // default 60 they would last only a sixth.
  EXPECT_NEAR(world.time().time, 2.0 + 10.0 / 30, 1e-4) << "a refused rate keeps the one before";
}

// Walks a tenth of a unit along x each physics step, drawn blended.
struct StepRunner : Component {
  // Tracking is what lets the drawn position differ from the physics one. The crewmate is not
  // tracked, and the test expects both of its positions to be equal.
  void OnEnable() override { world().motion().Track(transform()); }
  void FixedUpdate() override { transform().Translate({0.1f, 0, 0}); }
};

TEST_F(AppScript, DumpGivesWhereThingsAreDrawnBesideTheirPhysicsPose) {
  world.LoadSceneNow("Level_1");
  world.Find("Crewmate")->GetComponent<Wanderer>()->SetEnabled(false);
  GameObject& stepper = world.CreateObject("Runner");
  stepper.AddComponent<StepRunner>();
  stepper.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Ellipse, Vec2{1, 1}, Color(0, 1, 0, 1));
  const float ppu = Camera::main(world)->PixelsPerUnit();
  std::string out, err;
  // 7 frames of 1/60 s: 5 steps, and five sixths of the next one run.
  ASSERT_EQ(Run("frames 7\ndump scene\n", out, err), 0) << err;
  const json::Json scene = json::Json::parse(out);
  json::Json seen, crew, cam;
  for (const json::Json& o : scene["objects"]) {
    if (o["name"] == "Runner") seen = o;
    if (o["name"] == "Crewmate") crew = o;
    if (o["name"] == "Main Camera") cam = o;
  }
  EXPECT_NEAR(seen["position"][0].get<double>(), 0.5, 1e-3);
  // Drawing blends between the last two steps. Seven frames last 0.1167 s: five steps of 0.02 s
  // take 0.1 s, and the remaining 0.0167 s is 5/6 of a step. The object is drawn that far from 0.4
  // to 0.5, at about 0.483, while its physics position is already 0.5.
  EXPECT_NEAR(seen["drawn"][0].get<double>(), 0.4 + 0.1 * 5 / 6, 2e-3);
  // The dump rounds to thousandths, a few hundredths of a pixel here.
  EXPECT_NEAR(seen["screen"][0].get<double>(), 360 + seen["drawn"][0].get<double>() * ppu, 0.05);
  EXPECT_EQ(crew["drawn"], crew["position"]) << "nothing moves it in a step: drawn where it is";
  EXPECT_EQ(cam["drawn"], cam["position"]);
  EXPECT_FALSE(cam.contains("screen"));
}

TEST_F(AppScript, SameSeedSameRun) {
  auto run = [&] {
    std::string out, err;
    // The seed is set before the scene loads, so the level's random steps come from the start of
    // the seeded sequence. The second run begins from the level and not the menu, and must still
    // end the same.
    Run("seed 11\nscene Level_1\nseconds 2\ndump scene\n", out, err);
    return out;
  };
  const std::string a = run();
  const std::string b = run();
  EXPECT_EQ(a, b);
  // Two empty dumps would also be equal; this makes sure there was a wandering object to compare.
  EXPECT_NE(a.find("\"Crewmate\""), std::string::npos);
  std::string out, err;
  Run("seed 12\nscene Level_1\nseconds 2\ndump scene\n", out, err);
  EXPECT_NE(out, a);
}

TEST(AppModes, ScreenshotHeadlessAndBadStarts) {
  const std::string png = (std::filesystem::path(::testing::TempDir()) / "app_shot.png").string();
  // A picture left by an earlier run must not pass for the one this run should save.
  std::filesystem::remove(png);
  {
    const char* argv[] = {"stowaway", "--screenshot", png.c_str(), "--frames", "3"};
    App app(ParseAppOptions(5, argv));
    EXPECT_EQ(app.Run([](World& w) {
      RegisterScenes(w);
      return std::string("Level_1");
    }),
              0);
    EXPECT_EQ(app.world().time().frameCount, 3u);
  }
  PixelImage shot;
  ASSERT_TRUE(ImageIO::LoadPng(png, shot));
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
  // The crewmate is red in the middle of the picture (it wandered a little).
  int red = 0;
  for (int y = 500; y < 780; ++y)
    for (int x = 220; x < 500; ++x) {
      // Four bytes a pixel and 720 pixels a row: the pixel at x = 360, y = 640 starts at byte (640
      // * 720 + 360) * 4 = 1844640. The loops cover a 280 x 280 square around that middle, which
      // leaves room for three frames of wandering.
      const std::size_t i = (static_cast<std::size_t>(y) * 720 + static_cast<std::size_t>(x)) * 4;
      if (shot.rgba[i] == 255 && shot.rgba[i + 1] == 0) ++red;
    }
  EXPECT_GT(red, 1000);

  {
    const char* argv[] = {"stowaway", "--headless", "--frames", "7"};
    App app(ParseAppOptions(4, argv));
    EXPECT_EQ(app.Run([](World& w) {
      RegisterScenes(w);
      return std::string("Menu");
    }),
              0);
    EXPECT_EQ(app.world().time().frameCount, 7u);
  }
  {
    const char* argv[] = {"stowaway", "--headless"};
    App app(ParseAppOptions(2, argv));
    // The options are valid here, so the exit code 2 comes from the start scene, which nobody
    // registered.
    EXPECT_EQ(app.Run([](World&) { return std::string("Nowhere"); }), 2);
  }
  {
    const char* argv[] = {"stowaway", "--frames", "x"};
    App app(ParseAppOptions(3, argv));
    // The scene is a good one this time, so only the unreadable frame count can be the reason for
    // exit code 2.
    EXPECT_EQ(app.Run([](World& w) {
      RegisterScenes(w);
      return std::string("Menu");
    }),
              2);
  }
}
