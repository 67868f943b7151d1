/*
 * Turns changes between successive looks at a scene into start times, and start times into eased
 * positions. observe() refreshes the list of watched widgets, compares each with what was
 * remembered and stamps `since` where a change counts; the queries subtract that stamp from the
 * caller's clock, so both need the same clock in seconds. quietFrom_ bounds all the stamps, which
 * lets animating() answer without a walk once everything has ended.
 */
#include "app/sdl/Motion.h"

#include <algorithm>
#include <cmath>

namespace zentaro::sdl {

namespace {

constexpr double kLongAgo = 1e9;

}  // namespace

float easeOut(double t, double d) {
  // This test comes first so that a zero duration never reaches the division. The curve is a cubic
  // that slows towards its end: at half time x is 0.5 and the result 0.875.
  if (d <= 0 || t >= d) return 1.0f;
  if (t <= 0) return 0.0f;
  const double x = 1.0 - t / d;
  return static_cast<float>(1.0 - x * x * x);
}

void Motion::reset() {
  // The entries are keyed by widget address and animating() dereferences those keys, so they must
  // not outlive the widgets.
  seen_.clear();
  quietFrom_ = 0;
  watched_.clear();
  watchedScene_ = 0;
  first_ = true;
  pressed_ = nullptr;
}

void Motion::watch(const Scene& scene) {
  // The list is rebuilt when the scene's serial or its number of widgets changes; a role or a
  // `follows` edited in place is not noticed.
  if (scene.serial() == watchedScene_ && scene.all().size() == watchedCount_) return;
  watched_.clear();
  for (const auto& owned : scene.all()) {
    const Widget& w = *owned;
    const WidgetKind kind = w.kind();
    if (kind == WidgetKind::Panel) {
      watched_.push_back({&w, Watch::Panel, nullptr});
    } else if (kind == WidgetKind::Animator) {
      watched_.push_back({&w, Watch::Animator, nullptr});
    } else {
      const RenderRole role = w.style.role;
      if (role != RenderRole::Delta && role != RenderRole::Sparkle) continue;
      const std::string& follows = w.style.follows;
      watched_.push_back({&w, role == RenderRole::Delta ? Watch::Delta : Watch::Sparkle, follows.empty() ? nullptr : scene.find(follows)});
    }
  }
  watchedScene_ = scene.serial();
  watchedCount_ = scene.all().size();
}

std::string Motion::signatureOf(const Watched& watched) {
  const Widget& w = *watched.widget;
  std::string sig = w.text();
  const Color& c = w.color();
  sig += '|' + std::to_string(c.r) + std::to_string(c.g);
  if (watched.follows) sig += '|' + watched.follows->text();
  return sig;
}

void Motion::observe(const Scene& scene, double now) {
  watch(scene);
  for (const Watched& watched : watched_) {
    const Widget& w = *watched.widget;
    // A widget met for the first time has its state recorded but gets no stamp: `since` stays far
    // in the past, so it appears at rest.
    auto [it, fresh] = seen_.try_emplace(&w);
    Seen& s = it->second;
    s.watch = watched.watch;
    const bool visible = w.isVisible();
    if (watched.watch == Watch::Panel) {
      if (visible && !s.visible && !fresh && !first_) s.since = now;
    } else if (watched.watch == Watch::Animator) {
      const bool flag = w.getBool("isHidden");
      if (!fresh && !first_) {
        if (w.playCount() != s.plays) s.since = now;
        if (flag != s.flag) s.since = now;
      }
      s.plays = w.playCount();
      s.flag = flag;
    } else {
      std::string sig = signatureOf(watched);
      const bool moved = sig != s.signature;
      // A text that changes while the widget is hidden starts nothing yet; the transition begins
      // when the widget is next seen visible.
      if (!fresh && !first_ && visible && (moved || !s.visible)) s.since = now;
      s.signature = std::move(sig);
    }
    s.visible = visible;
  }
  first_ = false;
  // (a microsecond later than the last one ends, whatever the rounding of now - since)
  quietFrom_ = 0;
  for (const auto& [w, s] : seen_) quietFrom_ = std::max(quietFrom_, s.since + lasting(s.watch) + 1e-6);
}

double Motion::sinceShown(const Widget& w, double now) const {
  if (settled_) return kLongAgo;
  auto it = seen_.find(&w);
  return it == seen_.end() ? kLongAgo : now - it->second.since;
}

double Motion::sinceSparkle(const Widget& w, double now) const { return sinceShown(w, now); }
double Motion::sinceTimer(const Widget& animator, double now) const { return sinceShown(animator, now); }

float Motion::alertDown(const Widget& animator, double now) const {
  // an alert box whose animator was never told either way is simply shown
  const auto& bools = animator.bools();
  // A true flag, or none at all, means down.
  const bool down = bools.find("isHidden") == bools.end() || animator.getBool("isHidden");
  const float p = easeOut(sinceShown(animator, now), kAlertSlide);
  // One eased time serves both directions: 0.125 s after a flip p is 0.875, which gives 0.875
  // going down and 0.125 going up.
  return down ? p : 1.0f - p;
}

double Motion::lasting(Watch watch) {
  // An animator has a single stamp for its slide and its pulse, so the longer of the two counts.
  return watch == Watch::Panel      ? kPanelSlide
         : watch == Watch::Animator ? std::max(kAlertSlide, kTimerPulse)
         : watch == Watch::Sparkle  ? kSparkle
                                    : kDeltaShown;
}

bool Motion::running(const Widget& w, const Seen& s, double now) {
  const double t = now - s.since;
  if (t < 0) return false;
  return t < lasting(s.watch) && (s.watch == Watch::Animator || w.isVisible());
}

bool Motion::animating(const Scene& scene, double now) const {
  if (settled_ || now >= quietFrom_) return false;
  for (const auto& [w, s] : seen_)
    if (running(*w, s, now)) return true;
  (void)scene;
  return false;
}

}  // namespace zentaro::sdl
