/*
 * Plays a text script against a running world. Run reads one line at a time and hands it to
 * Execute, which splits it into words, finds the command in a table, checks the word count and
 * calls the handler. A handler that fails returns false with a message in error; Run prints that
 * with the line number, goes on to the next line and remembers the failure for its result. The
 * constructor fills the table with the built-in commands, and later additions share it. A held
 * press outlives its line, until release or the next successful click or press.
 */
#include "engine/app/ScriptDriver.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "engine/app/AppOptions.h"
#include "engine/app/SceneDump.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

ScriptDriver::Args Split(const std::string& line) {
  ScriptDriver::Args args;
  std::istringstream in(line);
  std::string word;
  while (in >> word) args.push_back(word);
  return args;
}

// The whole word must be the number: "12x" stops short of the end, "+5" fails because from_chars
// takes no plus sign, and a value too large for long long is an error.
bool ParseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool ParseFloat(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // from_chars accepts "inf" and "nan". NaN would slip through the handlers' range checks, since
  // both s < 0 and s > kMaxSeconds are false for it.
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Texts in the world and the store come from outside (a save edited by hand,
// a damaged file): bytes that are not UTF-8 print as U+FFFD instead of
// stopping the run.
std::string Print(const json::Json& j) { return j.dump(-1, ' ', false, json::Json::error_handler_t::replace); }

// Joins the words from index `from` on with single spaces, so a run of spaces or tabs inside a
// name comes back as one space.
std::string Rest(const ScriptDriver::Args& args, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < args.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += args[i];
  }
  return s;
}

}  // namespace

ScriptDriver::ScriptDriver(World& world, InputSystem& input, HeadlessRunner& runner)
    : world_(world), input_(input), runner_(runner) {
  // The handlers capture this, so the driver must stay at one address while its table is in use.
  AddBuiltIns();
}

void ScriptDriver::Add(std::string name, std::string usage, std::size_t words, Handler run) {
  // An entry of the same name is replaced, so a command added after construction can take over a
  // built-in one.
  commands_[std::move(name)] = Entry{std::move(usage), words, std::move(run)};
}

void ScriptDriver::AddCommand(std::string name, Command command) {
  // A word count of 0 turns off the check in Execute, so the command has to check its own
  // arguments. It gets no output stream.
  Add(std::move(name), "", 0, [command = std::move(command)](const Args& args, std::ostream&, std::string& error) {
    return command(args, error);
  });
}

void ScriptDriver::AddBuiltIns() {
  // The handlers run once the line has the words its usage shows.
  Add("seed", "seed N", 2, [](const Args& args, std::ostream&, std::string& error) {
    long long n = 0;
    if (!ParseInt(args[1], n) || n < 0) {
      error = "seed wants a whole non-negative number, not \"" + args[1] + "\"";
      return false;
    }
    Random::Seed(static_cast<std::uint64_t>(n));
    return true;
  });
  Add("frames", "frames N", 2, [this](const Args& args, std::ostream&, std::string& error) {
    long long n = 0;
    if (!ParseInt(args[1], n) || n < 0 || n > kMaxFrames) {
      error =
          "frames wants a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not \"" + args[1] + "\"";
      return false;
    }
    // A world that quits ends the frames early, and the command still succeeds.
    runner_.RunFrames(static_cast<int>(n));
    return true;
  });
  Add("seconds", "seconds S", 2, [this](const Args& args, std::ostream&, std::string& error) {
    double s = 0;
    if (!ParseFloat(args[1], s) || s < 0 || s > kMaxSeconds) {
      error =
          "seconds wants a number of seconds from 0 to " + std::to_string(kMaxSeconds) + ", not \"" + args[1] + "\"";
      return false;
    }
    runner_.RunSeconds(s);
    return true;
  });
  Add("fps", "fps N", 2, [this](const Args& args, std::ostream&, std::string& error) {
    long long n = 0;
    if (!ParseInt(args[1], n) || n < kMinFps || n > kMaxFps) {
      error = "fps wants a whole number of frames a second from " + std::to_string(kMinFps) + " to " +
              std::to_string(kMaxFps) + ", not \"" + args[1] + "\"";
      return false;
    }
    // Holds for the later lines too: after "fps 50" the frame time is 0.02 s and "seconds 1" runs
    // 50 frames.
    runner_.SetFrameTime(1.0f / static_cast<float>(n));
    return true;
  });
  Add("joystick", "joystick H V", 3, [this](const Args& args, std::ostream&, std::string& error) {
    double h = 0, v = 0;
    // Each axis is tested by itself, so "joystick 1 1" passes although that vector is longer than
    // 1.
    if (!ParseFloat(args[1], h) || !ParseFloat(args[2], v) || std::fabs(h) > 1 || std::fabs(v) > 1) {
      error = "joystick wants two numbers from -1 to 1, not \"" + Rest(args, 1) + "\"";
      return false;
    }
    input_.SetJoystickAxes(static_cast<float>(h), static_cast<float>(v));
    return true;
  });
  Add("key", "key enter|escape|tab|shift-tab|up|down|left|right", 2,
      [this](const Args& args, std::ostream&, std::string& error) { return Key(args[1], error); });
  // NAME may have spaces: the handlers take the rest of the line.
  Add("click", "click NAME", 0,
      [this](const Args& args, std::ostream&, std::string& error) { return Pointer(args, true, error); });
  Add("press", "press NAME", 0,
      [this](const Args& args, std::ostream&, std::string& error) { return Pointer(args, false, error); });
  Add("release", "release", 0, [this](const Args&, std::ostream&, std::string&) {
    // The release goes to the point that was pressed, even if the object has moved since. With
    // nothing held the command does nothing and succeeds.
    if (holding_) input_.InjectPointerUp(held_);
    holding_ = false;
    return true;
  });
  Add("scene", "scene NAME", 2, [this](const Args& args, std::ostream&, std::string& error) {
    if (!world_.HasScene(args[1])) {
      error = "no scene named \"" + args[1] + "\"";
      return false;
    }
    world_.LoadSceneNow(args[1]);
    return true;
  });
  // The date and the time arrive as two words and are joined again for Parse.
  Add("clock", "clock YYYY-MM-DD HH:MM:SS", 3, [](const Args& args, std::ostream&, std::string& error) {
    DateTime t;
    if (!DateTime::Parse(args[1] + " " + args[2], t)) {
      error = "clock wants YYYY-MM-DD HH:MM:SS, not \"" + Rest(args, 1) + "\"";
      return false;
    }
    Clock::SetFixed(t);
    return true;
  });
  Add("ads", "ads complete|close|unavailable", 2,
      [this](const Args& args, std::ostream&, std::string& error) { return Ads(args, error); });
  Add("until", "until scene NAME S", 4,
      [this](const Args& args, std::ostream&, std::string& error) { return Until(args, error); });
  Add("dump", "dump scene|store|state", 0,
      [this](const Args& args, std::ostream& out, std::string& error) { return Dump(args, out, error); });
}

int ScriptDriver::RunFile(const std::string& path, std::ostream& out, std::ostream& err) {
  if (path == "-") return Run(std::cin, out, err);
  // A directory opens as a file that reads as empty: it is no script.
  std::error_code ec;
  // The ec overload does not throw; if the query fails, the path goes on to the open below, which
  // reports its own error.
  if (std::filesystem::is_directory(path, ec)) {
    err << "script: " << path << " is a directory, not a script\n";
    return kUnreadable;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << "script: cannot open " << path << " (" << std::strerror(errno) << ")\n";
    return kUnreadable;
  }
  return Run(file, out, err);
}

namespace {
enum class LineRead { Line, End, TooLong };
// One line without its end, at most `limit` bytes: an endless stream with
// no newline must not fill the memory.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    // sbumpc yields bytes as 0 to 255, so a 0xFF byte is not mistaken for the end. It leaves the
    // stream's state alone, which is why eofbit is set by hand below.
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts; the call after it finds nothing and gives End.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    // Tested after the newline, so a line of exactly `limit` bytes is accepted and one byte more
    // is too long.
    if (line.size() >= limit) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}
}  // namespace

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  bool failed = false;
  // A blank line reads as Line with empty text, so only the end of the input stops the loop
  // normally.
  for (LineRead read; (read = ReadLine(in, line, kMaxLineBytes)) != LineRead::End;) {
    ++number;
    if (read == LineRead::TooLong) {
      err << "script:" << number << ": a line longer than " << kMaxLineBytes << " bytes; the script stops here\n";
      // Going on would take the unread remainder of this line for the next command.
      return kUnreadable;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::string error;
    if (!Execute(line, out, error)) {
      failed = true;
      err << "script:" << number << ": " << error << "\n";
      err.flush();
    }
    // Flushed after each line, so a program driving the script through a pipe can read the answer
    // before it sends more.
    out.flush();
  }
  if (in.bad()) {
    err << "script: reading stopped after line " << number << " (" << std::strerror(errno) << ")\n";
    return kUnreadable;
  }
  return failed ? 1 : 0;
}

bool ScriptDriver::ScreenPointOf(const std::string& name, Vec2& point, std::string& error) {
  // Brings the layout up to date first, so the rectangle read below is the current one.
  Canvas::ForceUpdateCanvases(world_);
  GameObject* o = world_.Find(name);
  if (!o) {
    error = "no active object named \"" + name + "\"";
    return false;
  }
  // A RectTransform without a canvas has no place on screen of its own and goes through the camera
  // like a world object.
  if (const RectTransform* rt = o->GetComponent<RectTransform>(); rt && rt->canvas()) {
    point = rt->ScreenCenter();
  } else {
    const Camera* cam = Camera::main(world_);
    if (!cam) {
      error = "no camera to find \"" + name + "\" on screen";
      return false;
    }
    // Where the player sees it.
    const Vec3 s = cam->WorldToScreenPoint(DrawnPosition(o->transform()));
    point = {s.x, s.y};
  }
  // Negated so that NaN coordinates count as off screen. The edges are inclusive: x equal to
  // kWidth passes.
  if (!(point.x >= 0 && point.y >= 0 && point.x <= Screen::kWidth && point.y <= Screen::kHeight)) {
    std::ostringstream msg;
    msg << "\"" << name << "\" is off screen at (" << point.x << ", " << point.y << ")";
    error = msg.str();
    return false;
  }
  return true;
}

bool ScriptDriver::Pointer(const Args& args, bool click, std::string& error) {
  // click and press are registered with a word count of 0, so the missing name has to be caught
  // here.
  if (args.size() < 2) {
    error = args[0] + " needs a NAME";
    return false;
  }
  const std::string name = Rest(args, 1);
  Vec2 p;
  if (!ScreenPointOf(name, p, error)) return false;
  // An earlier press is let go at its own point before the new one starts, so the script holds one
  // press at a time. This follows the lookup: when the name is not found, the old press stays
  // held.
  if (holding_) {
    input_.InjectPointerUp(held_);
    holding_ = false;
  }
  if (click) {
    input_.InjectClick(p);
  } else {
    input_.InjectPointerDown(p);
    holding_ = true;
    held_ = p;
  }
  return true;
}

bool ScriptDriver::Key(const std::string& key, std::string& error) {
  using Action = InputSystem::Action;
  static const std::pair<const char*, Action> kKeys[] = {
      {"enter", Action::Main}, {"escape", Action::Back}, {"tab", Action::Next},  {"shift-tab", Action::Previous},
      {"up", Action::Up},      {"down", Action::Down},   {"left", Action::Left}, {"right", Action::Right},
  };
  for (const auto& [name, action] : kKeys)
    if (key == name) {
      input_.PressAction(action);
      return true;
    }
  error = "key wants enter, escape, tab, shift-tab, up, down, left or right, not \"" + key + "\"";
  return false;
}

bool ScriptDriver::Dump(const Args& args, std::ostream& out, std::string& error) {
  // Anything but exactly two words leaves this empty, so "dump" and "dump scene now" both end in
  // the last branch.
  const std::string what = args.size() == 2 ? args[1] : "";
  if (what == "scene") {
    // Positions of UI elements as they are drawn now.
    Canvas::ForceUpdateCanvases(world_);
    out << Print(SceneDump::Scene(world_)) << "\n";
  } else if (what == "store") {
    out << Print(SceneDump::StoreValues(Prefs::Get())) << "\n";
  } else if (what == "state") {
    if (!stateHook) {
      error = "dump state: the game gave no state";
      return false;
    }
    out << Print(stateHook(world_)) << "\n";
  } else {
    error = "dump wants scene, store or state";
    return false;
  }
  return true;
}

bool ScriptDriver::Ads(const Args& args, std::string& error) {
  AdAnswer a;
  if (args[1] == "complete")
    a = AdAnswer::Complete;
  else if (args[1] == "close")
    a = AdAnswer::Close;
  else if (args[1] == "unavailable")
    a = AdAnswer::Unavailable;
  else {
    error = "ads wants complete, close or unavailable, not \"" + args[1] + "\"";
    return false;
  }
  // Checked after the word, so a misspelt answer is reported as such even without a hook.
  if (!adsHook) {
    error = "ads: there is no ad service to answer";
    return false;
  }
  adsHook(a);
  return true;
}

bool ScriptDriver::Until(const Args& args, std::string& error) {
  double s = 0;
  // The word count of 4 lets any second word through, and scene is the one condition there is.
  if (args[1] != "scene") {
    error = "usage: until scene NAME S";
    return false;
  }
  if (!ParseFloat(args[3], s) || s < 0 || s > kMaxSeconds) {
    error =
        "until scene wants a number of seconds from 0 to " + std::to_string(kMaxSeconds) + ", not \"" + args[3] + "\"";
    return false;
  }
  const std::string& target = args[2];
  // The condition is tested before each frame and after the last, so S = 0 checks the current
  // scene without running a frame. A world that quits ends the wait early with the same message.
  if (!runner_.RunUntil([&] { return world_.activeSceneName() == target; }, s)) {
    std::ostringstream msg;
    msg << "scene \"" << target << "\" not reached within " << args[3] << " s (still in \"" << world_.activeSceneName()
        << "\")";
    error = msg.str();
    return false;
  }
  return true;
}

bool ScriptDriver::Execute(const std::string& line, std::ostream& out, std::string& error) {
  const Args args = Split(line);
  // Split gives no empty words, so args[0][0] exists. A # starts a comment only in the first word:
  // "frames 5 # note" has four words and fails the count.
  if (args.empty() || args[0][0] == '#') return true;
  const auto it = commands_.find(args[0]);
  if (it == commands_.end()) {
    error = "unknown command \"" + args[0] + "\"";
    return false;
  }
  const Entry& command = it->second;
  // The count includes the command itself, so "frames 10" is 2. With 0 the handler judges the
  // words, as names with spaces need.
  if (command.words != 0 && args.size() != command.words) {
    error = "usage: " + command.usage;
    return false;
  }
  return command.run(args, out, error);
}

}  // namespace eng
