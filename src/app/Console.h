#pragma once
// The headless console: one command a line, one compact JSON object a line of output.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

namespace zentaro {

// `screenshot FILE [W H]`: a PNG of the current frame; `layout FILE [W H]`: the renderer's
// account of what it drew in that frame, as JSON. No size: the screenshot's own.
struct ScreenshotRequest {
  std::string file;
  int width = 0, height = 0;
  bool layout = false;
};

struct ConsolePlatform {
  ManualClock& clock;
  KeyValueStore& store;
  RecordingAudioSource& music;
  RecordingAudioSource& effects;
  RecordingBrowser& browser;
};

class Console {
 public:
  Console(GameHost& host, ConsolePlatform platform);

  // Optional hooks of the pieces that live elsewhere.
  std::function<std::string(const ScreenshotRequest&)> screenshot;  // returns an error or ""
  std::function<std::string(bool fill)> setAdFill;                 // returns an error or ""

  // Runs every line; returns false when any command printed an error.
  bool run(std::istream& in, std::ostream& out);
  // Runs one line; returns false when it printed an error.
  bool execute(const std::string& line, std::ostream& out);

  // The longest `wait` and the largest `clock +S`/`-S`: ten years, in seconds.
  static constexpr int64_t kMaxSeconds = 10LL * 365 * 86400 + 2 * 86400;

  // Runs the game for that long at 60 frames a second (at most kMaxSeconds); a part
  // shorter than a frame is carried to the next wait.
  void wait(double seconds);

  static std::vector<std::string> tokenize(const std::string& line, std::string& error);

 private:
  std::string command(const std::vector<std::string>& words, std::ostream& out);
  std::string click(const std::string& id, std::ostream& out);
  std::string tap(const std::string& x, const std::string& y, std::ostream& out);
  std::string get(const std::string& id, std::ostream& out);
  std::string clock(const std::string& arg);
  std::string quitApp(std::ostream& out);
  void printNotices(std::ostream& out);
  void runFrame();

  GameHost& host_;
  ConsolePlatform p_;
  int64_t gameFrames_ = 0;  // frames that moved game time
  int64_t waitedMicros_ = 0;  // the time asked of `wait` within the current second
  int64_t waitFrames_ = 0;    // the frames run for it
};

}  // namespace zentaro
