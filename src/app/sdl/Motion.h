#pragma once
// The motion of the screen: what the renderer animates and since when. It watches the
// scene after each frame and notes the moments things changed (a panel opened, the
// alert's "isHidden" flipped, a delta label got a new value, the "timer" played).
//
// A settled Motion (the console's screenshots) treats every transition as long over, so
// a picture shows the screen at rest; only the endless motions (hands, snow) follow the
// clock it is given.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Scene.h"

namespace zentaro::sdl {

// Durations in seconds.
constexpr double kPanelSlide = 0.15;
constexpr double kAlertSlide = 0.25;
constexpr double kDeltaShown = 2.0;  // a delta chip slides in and fades over its two seconds
constexpr double kSparkle = 0.7;
constexpr double kTimerPulse = 0.45;

class Motion {
 public:
  explicit Motion(bool settled = false) : settled_(settled) {}

  bool settled() const { return settled_; }
  void reset();
  // Notes what changed since the last call.
  void observe(const Scene& scene, double now);

  // Seconds since the transition of a widget began; a large number when it is over.
  double sinceShown(const Widget& w, double now) const;   // panels, delta labels
  double sinceSparkle(const Widget& w, double now) const; // moneyUP / subsUP
  double sinceTimer(const Widget& animator, double now) const;
  // The alert's slide: 1 = fully down (shown), 0 = up (gone).
  float alertDown(const Widget& animator, double now) const;

  // The control under a pressed finger or mouse button.
  void setPressed(const Widget* w) { pressed_ = w; }
  const Widget* pressed() const { return pressed_; }

  // True while a transition runs or an endless motion is on screen.
  bool animating(const Scene& scene, double now) const;
  // Calls f(widget) for each widget whose transition runs at `now`.
  template <class F>
  void forEachMoving(double now, F&& f) const {
    if (settled_ || now >= quietFrom_) return;
    for (const auto& [w, s] : seen_)
      if (running(*w, s, now)) f(*w);
  }

 private:
  enum class Watch : uint8_t { Panel, Animator, Delta, Sparkle };
  struct Seen {
    bool visible = false;
    std::string signature;
    double since = -1e9;
    uint64_t plays = 0;
    bool flag = false;
    Watch watch = Watch::Panel;
  };
  // A widget whose changes start a transition, found once per scene.
  struct Watched {
    const Widget* widget;
    Watch watch;
    const Widget* follows;  // {"follows": ID}: a delta label also restarts when that changes
  };
  static std::string signatureOf(const Watched& w);
  static bool running(const Widget& w, const Seen& s, double now);
  static double lasting(Watch watch);
  void watch(const Scene& scene);
  bool settled_;
  bool first_ = true;
  std::unordered_map<const Widget*, Seen> seen_;
  // From this moment no transition runs (until something changes): a frame of the snow
  // alone does not walk the widgets watched
  double quietFrom_ = 0;
  std::vector<Watched> watched_;
  uint64_t watchedScene_ = 0;
  size_t watchedCount_ = 0;
  const Widget* pressed_ = nullptr;
};

// The eased value of a transition t seconds into d seconds: 0 at the start, 1 at the end.
float easeOut(double t, double d);

}  // namespace zentaro::sdl
