#include "app/sdl/Motion.h"

#include <algorithm>
#include <cmath>

namespace zentaro::sdl {

namespace {

constexpr double kLongAgo = 1e9;

}  // namespace

float easeOut(double t, double d) {
  if (d <= 0 || t >= d) return 1.0f;
  if (t <= 0) return 0.0f;
  const double x = 1.0 - t / d;
  return static_cast<float>(1.0 - x * x * x);
}

void Motion::reset() {
  seen_.clear();
  first_ = true;
  pressed_ = nullptr;
}

std::string Motion::signatureOf(const Scene& scene, const Widget& w) {
  std::string sig = w.text();
  const Color& c = w.color();
  sig += '|' + std::to_string(c.r) + std::to_string(c.g);
  const std::string follows = w.styleText("follows");
  if (!follows.empty())
    if (const Widget* f = scene.find(follows)) sig += '|' + f->text();
  return sig;
}

void Motion::observe(const Scene& scene, double now) {
  for (const auto& owned : scene.all()) {
    const Widget& w = *owned;
    const WidgetKind kind = w.kind();
    const bool panel = kind == WidgetKind::Panel;
    const bool animator = kind == WidgetKind::Animator;
    std::string role;
    if (!panel && !animator) {
      role = w.styleText("role");
      if (role != "delta" && role != "sparkle") continue;
    }
    auto [it, fresh] = seen_.try_emplace(&w);
    Seen& s = it->second;
    const bool visible = w.isVisible();
    if (panel) {
      if (visible && !s.visible && !fresh && !first_) s.since = now;
    } else if (animator) {
      const bool flag = w.getBool("isHidden");
      if (!fresh && !first_) {
        if (w.playCount() != s.plays) s.since = now;
        if (flag != s.flag) s.since = now;
      }
      s.plays = w.playCount();
      s.flag = flag;
    } else {
      std::string sig = signatureOf(scene, w);
      const bool moved = sig != s.signature;
      if (!fresh && !first_ && visible && (moved || !s.visible)) s.since = now;
      s.signature = std::move(sig);
    }
    s.visible = visible;
  }
  first_ = false;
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
  const bool down = bools.find("isHidden") == bools.end() || animator.getBool("isHidden");
  const float p = easeOut(sinceShown(animator, now), kAlertSlide);
  return down ? p : 1.0f - p;
}

bool Motion::animating(const Scene& scene, double now) const {
  if (settled_) return false;
  for (const auto& [w, s] : seen_) {
    const double t = now - s.since;
    if (t < 0) continue;
    const double d = w->kind() == WidgetKind::Panel      ? kPanelSlide
                     : w->kind() == WidgetKind::Animator ? std::max(kAlertSlide, kTimerPulse)
                     : w->styleText("role") == "sparkle"   ? kSparkle
                                                         : kDeltaShown;
    if (t < d && (w->kind() == WidgetKind::Animator || w->isVisible())) return true;
  }
  (void)scene;
  return false;
}

}  // namespace zentaro::sdl
