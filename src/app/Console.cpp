/*
 * Drives the game from lines of text and answers in JSON, one object a line. Each line is split
 * into words, dispatched to a command and followed by any save notices, then by the error if there
 * was one; an empty string means success throughout. Time moves only when asked: wait runs frames
 * at 60 a second and moves the wall clock with them, while clock moves the wall clock alone. Frame
 * counts and carried fractions are kept between commands, so game time depends on the script and
 * not on how fast it is read.
 */
#include "app/Console.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "core/Vesk.h"

namespace zentaro {

namespace {

using json = nlohmann::ordered_json;

constexpr int64_t kFramesPerSecond = 60;
constexpr int64_t kMicrosPerSecond = 1000000;

// Whole seconds first, so that no product can leave 64 bits for any game time that fits.
int64_t frameTime(int64_t frame) {
  return frame / kFramesPerSecond * kMicrosPerSecond + frame % kFramesPerSecond * kMicrosPerSecond / kFramesPerSecond;
}
// the first frame at or after a game time
int64_t frameAtOrAfter(int64_t micros) {
  // Adding one less than the divisor rounds up. It undoes frameTime exactly: frame 61 is at
  // 1016666 microseconds, which gives back 61, while 1016667 gives 62.
  return micros / kMicrosPerSecond * kFramesPerSecond +
         (micros % kMicrosPerSecond * kFramesPerSecond + kMicrosPerSecond - 1) / kMicrosPerSecond;
}

// A number of seconds for `wait` or `clock`: finite and within the bound. Empty when it
// is not one, with `error` set.
std::optional<double> boundedSeconds(const std::string& text, bool signedValue, std::string& error) {
  // strtod leaves end on the first character it did not use, so trailing text is refused. It also
  // reads "inf" and "nan", hence the test for a finite value, and an empty text needs its own test
  // because end then points at the terminator.
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  const double bound = static_cast<double>(Console::kMaxSeconds);
  if (text.empty() || *end || !std::isfinite(s) || (!signedValue && s < 0) || std::fabs(s) > bound) {
    error = std::string(signedValue ? "clock +S or -S" : "wait") + " takes a number of seconds from " +
            (signedValue ? "-" : "0 to ") + std::to_string(Console::kMaxSeconds) +
            (signedValue ? " to +" + std::to_string(Console::kMaxSeconds) : "") + " (ten years)";
    return std::nullopt;
  }
  return s;
}

// A float printed as its shortest decimal, not as the widened double.
json floatJson(float f) {
  // JSON has no infinity or NaN, so these print as null.
  if (!std::isfinite(f)) return json(nullptr);
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return json(static_cast<double>(f));
  // The shortest text that gives the float back is read again as a double: 0.1f prints as 0.1, not
  // 0.10000000149011612. Whole values below 1e15 become integers, so 5.0 prints as 5.
  const double d = std::strtod(std::string(buf, p).c_str(), nullptr);
  if (d == std::floor(d) && std::fabs(d) < 1e15) return json(static_cast<int64_t>(d));
  return json(d);
}

// Echoes a coordinate as the user typed it, as a number where possible. from_chars is stricter
// than the strtof that tap uses: "+5" is a valid coordinate there but stays a string here.
json numberJson(const std::string& text) {
  double d = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || p != text.data() + text.size()) return json(text);
  if (d == std::floor(d) && std::fabs(d) < 1e15) return json(static_cast<int64_t>(d));
  return json(d);
}

// Numbers in the store print as JSON numbers and the rest as strings; std::get would throw if the
// value held neither.
json storeValueJson(const StoreValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  return std::get<std::string>(v);
}

// An indent of -1 keeps the object on one line. Bytes that are not valid UTF-8, which a damaged
// save can hold, are replaced; the default handler would throw.
void print(std::ostream& out, const json& j) { out << j.dump(-1, ' ', false, json::error_handler_t::replace) << "\n"; }

// {"notice":..., "key"/"where" (a copy kept) or "reason" (a failed save), "text":...}
void printNotice(std::ostream& out, const Vesk::SaveNotice& n) {
  json j = {{"notice", n.notice}};
  if (n.notice == "kept") {
    j["key"] = n.key;
    j["where"] = n.where;
  }
  if (!n.reason.empty()) j["reason"] = n.reason;
  j["text"] = n.text;
  print(out, j);
}

}  // namespace

Console::Console(GameHost& host, ConsolePlatform platform) : host_(host), p_(platform) {}

// Splits at spaces, tabs and carriage returns. A quote counts only at the start of a word: "a b"
// in quotes is one word, and an empty pair gives an empty word, but a quote inside a bare word is
// an ordinary character. An unclosed quote discards the whole line.
std::vector<std::string> Console::tokenize(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // Only an escaped quote or backslash loses its backslash; any other pair, such as \n,
        // stays as two characters.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word.push_back(line[i + 1]);
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word.push_back(line[i++]);
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return {};
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
    }
    words.push_back(word);
  }
  return words;
}

bool Console::run(std::istream& in, std::ostream& out) {
  bool ok = true;
  std::string line;
  while (!stopRequested() && std::getline(in, line)) {
    // execute comes first in the expression, so a failed line does not keep the later ones from
    // running; it only makes the final result false.
    ok = execute(line, out) && ok;
    if (!host_.startupError().empty()) {
      print(out, json{{"error", host_.startupError()}});
      return false;
    }
  }
  // the app closes at the end of the script, as a window closes: saved
  if (host_.running()) ok = quitApp(out).empty() && ok;
  return ok;
}

void Console::printNotices(std::ostream& out) {
  if (!host_.current() || !host_.current()->vesk) return;
  for (const auto& notice : host_.current()->vesk->takeSaveNotices()) printNotice(out, notice);
}

// The app closes (and saves); a save that failed then is told and is an error.
std::string Console::quitApp(std::ostream& out) {
  // Pending notices are reached through the current scene, so they are taken before the quit.
  printNotices(out);
  host_.quit();
  const WriteStatus last = p_.store.lastWrite();
  if (last.ok()) return {};
  printNotice(out, Vesk::failedSaveNotice(last));
  return "the last save failed: " + last.detail;
}

bool Console::execute(const std::string& line, std::ostream& out) {
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return true;
  std::string error;
  auto words = tokenize(line, error);
  // The line holds at least one character that is no separator, so without an error there is at
  // least one word, which command() relies on when it reads w[0].
  if (error.empty()) error = command(words, out);
  // Printed for a failed command too, and ahead of its error.
  printNotices(out);
  if (!error.empty()) {
    print(out, json{{"error", error}});
    return false;
  }
  out.flush();
  return true;
}

void Console::runFrame() {
  // Game time is always worked out from the frame count, so the rounding of single frames never
  // adds up.
  ++gameFrames_;
  host_.frame(frameTime(gameFrames_));
}

void Console::wait(double seconds) {
  // The times asked for add up over every wait: a part shorter than a frame is carried
  // to the next one, so that many short waits run exactly as long as one long one.
  waitedMicros_ += std::llround(seconds * 1e6);
  const int64_t first = waitFrames_;
  // Frames due since the last whole second, rounded down; those already run are then taken off.
  // Waits of 0.01, 0.01 and 0.98 seconds reach 10000, 20000 and 1000000 microseconds, so due is 0,
  // 1 and 60 and they run 0, 1 and 59 frames.
  const int64_t due = waitedMicros_ / kMicrosPerSecond * kFramesPerSecond +
                      waitedMicros_ % kMicrosPerSecond * kFramesPerSecond / kMicrosPerSecond;
  const int64_t frames = due - first;
  // whole seconds are whole frames: both totals are kept below a second
  waitFrames_ = due % kFramesPerSecond;
  waitedMicros_ -= due / kFramesPerSecond * kMicrosPerSecond;
  const DateTime start = p_.clock.now();
  // Frames last 16666 or 16667 microseconds, so the clock's step depends on where in the second
  // the wait began. Any 60 frames in a row add up to exactly one second.
  auto offset = [first](int64_t i) { return frameTime(first + i) - frameTime(first); };
  for (int64_t i = 1; i <= frames && !stopRequested(); ++i) {
    // The clock is set before the frame runs, so the game reads the time that belongs to this
    // frame.
    p_.clock.set(DateTime{start.micros + offset(i)});
    if (host_.paused() || !host_.running()) {  // only the clock moves
      p_.clock.set(DateTime{start.micros + offset(frames)});
      break;
    }
    const uint64_t before = host_.current() ? host_.current()->scene->changes() : 0;
    const SceneInstance* inst = host_.current();
    runFrame();
    // A frame can replace the scene, so the pointers are compared before inst is used; a changed
    // instance counts as a change.
    const bool unchanged = host_.current() == inst && inst && inst->scene->changes() == before;
    if (!unchanged || host_.busy() || host_.paused()) continue;
    // Nothing moved in that frame: every frame up to the next due call would do the same.
    // The wait's last frame always runs, so game time ends where the clock does.
    int64_t skipTo = frames - 1;
    // Stops one frame short of the due call, which the next turn then runs. With gameFrames_ at
    // 100, i at 5 and a call due at 2000000 microseconds (frame 120), skipTo is 24; the count
    // moves to 119 and turn 25 runs frame 120.
    if (auto nextDue = host_.nextDue()) skipTo = std::min(skipTo, i + (frameAtOrAfter(*nextDue) - gameFrames_) - 1);
    if (skipTo > i) {
      gameFrames_ += skipTo - i;
      i = skipTo;
      // Set here as well, because a stop request can end the loop before the next turn sets the
      // clock.
      p_.clock.set(DateTime{start.micros + offset(i)});
    }
  }
}

// Returns an empty string or the error text. The order of the tests matters: commands above the
// first "not running" test that guards the rest work with the app closed, pause and resume need
// only a running app, and those below also need a loaded scene.
std::string Console::command(const std::vector<std::string>& w, std::ostream& out) {
  const std::string& c = w[0];
  auto need = [&](size_t n) { return w.size() == n + 1; };
  auto running = [&]() { return host_.running() && host_.current(); };

  if (c == "echo") {
    std::string text;
    for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
    print(out, json{{"echo", text}});
    return {};
  }
  if (c == "wait") {
    if (!need(1)) return "wait SECONDS";
    std::string error;
    const auto s = boundedSeconds(w[1], false, error);
    if (!s) return error;
    wait(*s);
    return {};
  }
  if (c == "clock") return need(1) ? clock(w[1]) : "clock +S | -S | \"YYYY-MM-DD HH:MM:SS\"";
  if (c == "launch") {
    if (host_.running()) return "the app is running; quit it first";
    host_.launch();
    return {};
  }
  if (c == "quit") {
    if (!host_.running()) return "the app is not running";
    return quitApp(out);
  }
  if (c == "store") {
    json entries = json::object();
    for (const auto& [k, v] : p_.store.entries()) entries[k] = storeValueJson(v);
    print(out, json{{"store", entries}});
    return {};
  }
  if (c == "sounds") {
    const size_t dropped = p_.effects.dropped();
    json j = {{"sounds", p_.effects.takePlayed()}, {"music", p_.music.isPlaying() ? "playing" : "stopped"}};
    if (dropped > 0) j["dropped"] = dropped;  // the oldest, of a very long run
    print(out, j);
    return {};
  }
  if (c == "opened") {
    print(out, json{{"opened", p_.browser.takeOpened()}});
    return {};
  }
  if (c == "ads") {
    if (!need(1) || (w[1] != "fill" && w[1] != "nofill")) return "ads fill | ads nofill";
    // The ad and picture callbacks are optional, so each is tested before it is called.
    if (!setAdFill) return "this build has no built-in ad service";
    return setAdFill(w[1] == "fill");
  }
  if (c == "screenshot" || c == "layout") {
    // an optional output size in pixels: the picture of a window of that size
    const std::string usage = c + " FILE [WIDTH HEIGHT]";
    ScreenshotRequest request{w.size() > 1 ? w[1] : "", 0, 0, c == "layout"};
    // A size is given whole or not at all: FILE alone leaves 0 by 0 in the request, and a width
    // without a height is a usage error.
    if (!need(1) && !need(3)) return usage;
    if (need(3)) {
      auto pixels = [](const std::string& v, int& size) {
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        if (end == v.c_str() || *end || n < 100 || n > 4096) return false;
        size = static_cast<int>(n);
        return true;
      };
      if (!pixels(w[2], request.width) || !pixels(w[3], request.height)) return usage + " (100 to 4096 pixels)";
    }
    if (!screenshot) return "this build has no renderer";
    return screenshot(request);
  }
  if (!host_.running()) return "the app is not running";
  if (c == "pause" || c == "resume") {
    host_.setPaused(c == "pause");
    return {};
  }
  if (c == "scene") {
    if (!running()) return "no scene is loaded";
    print(out, json{{"scene", host_.current()->sceneFile}});
    return {};
  }
  if (!running()) return "no scene is loaded";
  if (c == "click") return need(1) ? click(w[1], out) : "click ID";
  if (c == "tap") return need(2) ? tap(w[1], w[2], out) : "tap X Y";
  if (c == "get") return need(1) ? get(w[1], out) : "get ID";
  if (c == "call") {
    if (w.size() < 2) return "call OP [ARG ...]";
    // Goes straight to the registry, without the tests for visibility and interactability that
    // click makes.
    return host_.current()->registry.call(w[1], std::vector<std::string>(w.begin() + 2, w.end()),
                                          host_.elementResolver());
  }
  if (c == "field") {
    if (!need(1)) return "field NAME";
    nlohmann::json value;
    if (auto err = host_.current()->registry.get(w[1], value); !err.empty()) return err;
    // The registry fills a plain nlohmann::json, while the output uses the ordered kind, so the
    // value is carried over through its text.
    print(out, json{{"field", w[1]}, {"value", json::parse(value.dump())}});
    return {};
  }
  if (c == "set") {
    if (!need(2)) return "set NAME VALUE";
    return host_.current()->registry.set(w[1], w[2]);
  }
  return "unknown command: " + c;
}

// An unknown id is an error, but a hidden widget or a disabled button is an answer: the refusal is
// printed and the script still counts as successful.
std::string Console::click(const std::string& id, std::ostream& out) {
  Widget* widget = host_.current()->scene->find(id);
  if (!widget) return "unknown id: " + id;
  if (!widget->isVisible()) {
    print(out, json{{"click", id}, {"refused", "hidden"}});
    return {};
  }
  if (widget->kind() == WidgetKind::Button && !widget->interactable()) {
    print(out, json{{"click", id}, {"refused", "not interactable"}});
    return {};
  }
  return host_.runAction(*widget);
}

std::string Console::tap(const std::string& xs, const std::string& ys, std::ostream& out) {
  char* ex = nullptr;
  char* ey = nullptr;
  const float x = std::strtof(xs.c_str(), &ex);
  const float y = std::strtof(ys.c_str(), &ey);
  if (*ex || *ey) return "tap takes two numbers";
  Widget* hit = host_.current()->scene->hitTest(x, y);
  // The hit is printed before its action runs, so it comes ahead of whatever the action leads to.
  // A miss prints null and is no error.
  print(out, json{{"tap", json::array({numberJson(xs), numberJson(ys)})}, {"hit", hit ? json(hit->id()) : json(nullptr)}});
  if (!hit || hit->onClick.empty()) return {};
  // Unlike click, a disabled button gives no refusal here; the tap simply does nothing.
  if (hit->kind() == WidgetKind::Button && !hit->interactable()) return {};
  return host_.runAction(*hit);
}

std::string Console::get(const std::string& id, std::ostream& out) {
  const Widget* w = host_.current()->scene->find(id);
  if (!w) return "unknown id: " + id;
  // These four fields are given for every kind; the switch adds what the kind has of its own, and
  // kinds without a case print only these.
  json j = {{"id", w->id()}, {"kind", kindName(w->kind())}, {"shown", w->shown()}, {"visible", w->isVisible()}};
  switch (w->kind()) {
    case WidgetKind::Label:
      j["text"] = w->text();
      j["color"] = json::array({floatJson(w->color().r), floatJson(w->color().g), floatJson(w->color().b),
                                floatJson(w->color().a)});
      break;
    case WidgetKind::Image:
      j["sprite"] = w->sprite();
      break;
    case WidgetKind::Slider:
      j["value"] = floatJson(w->value());
      j["min"] = floatJson(w->min());
      j["max"] = floatJson(w->max());
      break;
    case WidgetKind::Button:
      j["interactable"] = w->interactable();
      break;
    case WidgetKind::Animator:
      j["bools"] = json(w->bools());
      j["lastState"] = w->lastState();
      break;
    default:
      break;
  }
  print(out, j);
  return {};
}

std::string Console::clock(const std::string& arg) {
  // A leading sign means a shift and anything else a full date. The sign stays in the text, so
  // "-60" is read as a negative number. No frame runs either way, so game time stands still.
  if (!arg.empty() && (arg[0] == '+' || arg[0] == '-')) {
    std::string error;
    const auto s = boundedSeconds(arg, true, error);
    if (!s) return error;
    p_.clock.advanceSeconds(*s);
    return {};
  }
  auto t = DateTime::parse(arg);
  if (!t) return "clock takes +S, -S or \"YYYY-MM-DD HH:MM:SS\"";
  p_.clock.set(*t);
  return {};
}

}  // namespace zentaro
