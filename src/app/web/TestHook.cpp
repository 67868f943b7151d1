// Test builds of the page only: the console's commands, for the page's scripts (the
// browser tests read the game's state with `get` and `field`, and find where to tap). The page's own clock,
// sound and links stay the page's: the console's clock, sound and browser here are
// its own stand-ins, so commands that read them report those.
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "app/web/Page.h"

namespace zentaro::web {

namespace {

struct ExposedConsole {
  ExposedConsole(GameHost& gameHost, KeyValueStore& store)
      : host(gameHost), clock(DateTime{0}), console(host, ConsolePlatform{clock, store, music, effects, browser}) {}
  GameHost& host;
  ManualClock clock;
  RecordingAudioSource music, effects;
  RecordingBrowser browser;
  Console console;
};

ExposedConsole* exposed = nullptr;

}  // namespace

void exposeConsole(GameHost& host, KeyValueStore& store) {
  static ExposedConsole console(host, store);
  exposed = &console;
}

}  // namespace zentaro::web

// One console line; its output (JSON lines), or {"error":...}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentaro_console(const char* line) {
  static std::string result;
  if (!zentaro::web::exposed) return R"({"error":"the game has not started"})";
  std::ostringstream out;
  zentaro::web::exposed->console.execute(line, out);
  result = out.str();
  return result.c_str();
}

// Where a widget of the current scene is, in design coordinates: [x,y,w,h], or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentaro_widget_rect(const char* id) {
  static std::string result;
  const zentaro::SceneInstance* scene = zentaro::web::exposed ? zentaro::web::exposed->host.current() : nullptr;
  const zentaro::Widget* w = scene ? scene->scene->find(id) : nullptr;
  if (!w) return "null";
  const zentaro::Rect r = scene->scene->absoluteRect(*w);
  char buf[128];
  std::snprintf(buf, sizeof buf, "[%g,%g,%g,%g]", static_cast<double>(r.x), static_cast<double>(r.y),
                static_cast<double>(r.w), static_cast<double>(r.h));
  result = buf;
  return result.c_str();
}
