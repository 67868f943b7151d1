#include "app/sdl/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <unordered_map>

namespace zentaro::sdl {

namespace {

// How far two boxes overlap on their shorter shared side (0: they do not).
float overlapOf(const Box& a, const Box& b) {
  const float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
  const float h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? std::min(w, h) : 0.0f;
}

// Whether a box with rounded corners lies inside another's rounded outline. Both are
// convex: the inner one is the hull of its four corner discs, so it is inside when each
// disc is, and a disc is inside when its centre is near enough the outline's core.
bool insideRounded(const Box& in, float rin, const Box& out, float rout, float tol) {
  if (in.x < out.x - tol || in.y < out.y - tol || in.right() > out.right() + tol || in.bottom() > out.bottom() + tol)
    return false;
  rin = std::clamp(rin, 0.0f, std::min(in.w, in.h) / 2);
  rout = std::clamp(rout, 0.0f, std::min(out.w, out.h) / 2);
  if (rin >= rout) return true;  // corners rounder than the outline's clear its corners
  for (const float cx : {in.x + rin, in.right() - rin})
    for (const float cy : {in.y + rin, in.bottom() - rin}) {
      const float dx = std::max({out.x + rout - cx, 0.0f, cx - (out.right() - rout)});
      const float dy = std::max({out.y + rout - cy, 0.0f, cy - (out.bottom() - rout)});
      if (std::hypot(dx, dy) > rout - rin + tol) return false;
    }
  return true;
}

bool contains(const Box& outer, const Box& inner, float tol = 0) {
  return inner.x >= outer.x - tol && inner.y >= outer.y - tol && inner.right() <= outer.right() + tol &&
         inner.bottom() <= outer.bottom() + tol;
}

std::string quoted(const Drawn& d) {
  std::string t = d.text.substr(0, 40);
  std::replace(t.begin(), t.end(), '\n', ' ');
  return d.id + " \"" + t + "\"";
}

std::string oneDecimal(float v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}

bool veils(const Drawn& card) {
  return card.kind == DrawnKind::Card &&
         (card.role == RenderRole::Card || card.role == RenderRole::Window || card.role == RenderRole::Fullscreen);
}

bool floatsAbove(const Drawn& card) {
  // surfaces meant to sit above an open card
  return card.kind == DrawnKind::Card &&
         (veils(card) || card.role == RenderRole::Hint || card.role == RenderRole::Alert);
}

// The facts of one frame, looked up the ways the rules need them.
struct LayoutFrame {
  const DrawReport& report;
  const LayoutRules& rules;
  const std::vector<Drawn>& items;
  std::unordered_map<int, const Drawn*> surfaces;  // by draw order
  const Drawn* veil = nullptr;                     // the open card on top
  std::vector<std::string> faults;
  std::set<std::string> seen;

  LayoutFrame(const DrawReport& r, const LayoutRules& l) : report(r), rules(l), items(r.items()) {
    for (const Drawn& d : items)
      if (d.kind == DrawnKind::Card) {
        surfaces[d.order] = &d;
        if (veils(d)) veil = &d;
      }
  }
  void fault(const std::string& f) {
    if (seen.insert(f).second) faults.push_back(f);
  }
  // a text that a later cover on its card hides whole is not seen (a locked action)
  bool hidden(const Drawn& t) const {
    return std::any_of(items.begin(), items.end(), [&](const Drawn& sh) {
      return sh.kind == DrawnKind::Shape && sh.text == "cover" && sh.layer == t.layer && sh.order > t.order &&
             contains(sh.box, t.ink);
    });
  }
};

// Readable and whole: not clipped, not shrunk too far, not too few pixels high.
void checkFit(LayoutFrame& f, const Drawn& t) {
  if (!t.fits) f.fault(quoted(t) + " does not fit its box and is clipped");
  // (half an output pixel of slack: sizes are whole pixels at every scale)
  const float slack = 0.5f / std::max(f.report.scale, 0.1f);
  if (t.fittedPx + slack < f.rules.minTextPx || t.fittedPx + slack < f.rules.minShrink * t.sizePx)
    f.fault(quoted(t) + " shrinks from " + oneDecimal(t.sizePx) + " to " + oneDecimal(t.fittedPx) + " px");
  if (t.physicalPx < f.rules.minPhysicalPx)
    f.fault(quoted(t) + " is drawn " + oneDecimal(t.physicalPx) + " pixels high at " + oneDecimal(f.report.scale) + "x");
}

// Clear of the texts, controls, bars and hands on its own card or bar.
void checkClear(LayoutFrame& f, const Drawn& t) {
  const float tol = f.rules.tolerance;
  for (const Drawn& o : f.items) {
    const bool sameLayer = o.layer == t.layer;
    if (o.kind == DrawnKind::Text && sameLayer && o.order > t.order && overlapOf(t.ink, o.ink) > tol && !f.hidden(o))
      f.fault(quoted(t) + " and " + quoted(o) + " overlap");
    // a control painted over the text (an invisible catcher of taps hides nothing)
    if (o.kind == DrawnKind::Shape && o.text == "mark" && sameLayer && o.order > t.order && o.id != t.control &&
        overlapOf(t.ink, o.box) > tol)
      f.fault(o.id + " is painted over " + quoted(t));
    // a bar, a button or a section beneath that the text straddles
    if (o.kind == DrawnKind::Shape && o.text == "mark" && sameLayer && o.order <= t.order &&
        overlapOf(t.ink, o.box) > tol && !contains(o.box, t.ink, tol))
      f.fault(quoted(t) + " runs over the edge of a shape painted by " + o.id);
    if (o.kind == DrawnKind::Hand && o.order > t.order && o.dimmed == t.dimmed && overlapOf(t.ink, o.box) > tol)
      f.fault("hand " + o.id + " covers " + quoted(t));
  }
}

// Inside the rounded outline of the card it sits on (a tap target is not drawn).
void checkInsideCard(LayoutFrame& f, const Drawn& d) {
  auto s = f.surfaces.find(d.layer);
  if (d.kind == DrawnKind::Target || s == f.surfaces.end() || s->second->role == RenderRole::StatusBar ||
      s->second->role == RenderRole::Navbar)
    return;
  const Drawn& card = *s->second;
  const Box& box = d.kind == DrawnKind::Text ? d.ink : d.box;
  const float radius = d.kind == DrawnKind::Shape ? d.radius : 0.0f;
  if (box.w > 0 && !insideRounded(box, radius, card.box, card.radius, f.rules.tolerance))
    f.fault((d.kind == DrawnKind::Text ? quoted(d) : d.id + (d.kind == DrawnKind::Shape ? " (a painted shape)" : "")) +
            " is drawn outside its card " + card.id);
}

// A pointing hand drawn before a card that hides part of it (a card over all of it hides
// what it points at as well).
void checkHandSeen(LayoutFrame& f, const Drawn& hand) {
  for (const Drawn& c : f.items)
    if (c.kind == DrawnKind::Card && c.order > hand.order && !c.dimmed &&
        overlapOf(hand.box, c.box) > f.rules.tolerance && !contains(c.box, hand.box))
      f.fault("hand " + hand.id + " hides under " + c.id);
}

}  // namespace

std::vector<std::string> checkLayout(const DrawReport& report, const LayoutRules& rules) {
  LayoutFrame f(report, rules);
  for (const Drawn& d : f.items) {
    if (d.kind == DrawnKind::Text && !f.hidden(d)) {
      checkFit(f, d);
      checkClear(f, d);
    }
    checkInsideCard(f, d);
    if (d.kind == DrawnKind::Hand) checkHandSeen(f, d);
    // bright above the veil of the open card
    if (f.veil && d.order > f.veil->order && d.layer < f.veil->order && !(d.kind == DrawnKind::Card && floatsAbove(d)))
      f.fault((d.kind == DrawnKind::Text ? quoted(d) : d.id) + " stays bright above the veil of " + f.veil->id);
    // big enough for a finger
    if (d.kind == DrawnKind::Target && !d.dimmed && std::min(d.box.w, d.box.h) + 0.01f < rules.minTarget)
      f.fault("control " + d.id + " is " + oneDecimal(d.box.w) + " x " + oneDecimal(d.box.h) +
              ", smaller than a finger");
  }
  return std::move(f.faults);
}

}  // namespace zentaro::sdl
