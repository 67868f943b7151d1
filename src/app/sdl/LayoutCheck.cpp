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

std::string fmt(float v) {
  std::ostringstream s;
  s << std::round(v * 10) / 10;
  return s.str();
}

bool veils(const Drawn& card) {
  return card.kind == DrawnKind::Card && (card.text == "card" || card.text == "window" || card.text == "fullscreen");
}

bool floatsAbove(const Drawn& card) {
  // surfaces meant to sit above an open card
  return card.kind == DrawnKind::Card && (veils(card) || card.text == "hint" || card.text == "alert");
}

}  // namespace

std::vector<std::string> checkLayout(const DrawReport& report, const LayoutRules& rules) {
  std::vector<std::string> faults;
  std::set<std::string> seen;
  auto fault = [&](const std::string& f) {
    if (seen.insert(f).second) faults.push_back(f);
  };
  const auto& items = report.items();
  std::unordered_map<int, const Drawn*> surfaces;  // by draw order
  const Drawn* veil = nullptr;
  for (const Drawn& d : items)
    if (d.kind == DrawnKind::Card) {
      surfaces[d.order] = &d;
      if (veils(d)) veil = &d;
    }
  const float tol = rules.tolerance;

  // a text that a later shape on its card covers whole is not seen (a locked action's cover)
  auto hiddenText = [&](const Drawn& t) {
    return std::any_of(items.begin(), items.end(), [&](const Drawn& sh) {
      return sh.kind == DrawnKind::Shape && sh.text == "cover" && sh.layer == t.layer && sh.order > t.order &&
             contains(sh.box, t.ink);
    });
  };
  for (const Drawn& t : items) {
    if (t.kind != DrawnKind::Text || hiddenText(t)) continue;
    // readable and whole
    if (!t.fits) fault(quoted(t) + " does not fit its box and is clipped");
    // (half an output pixel of slack: sizes are whole pixels at every scale)
    const float slack = 0.5f / std::max(report.scale, 0.1f);
    if (t.fittedPx + slack < rules.minTextPx || t.fittedPx + slack < rules.minShrink * t.sizePx)
      fault(quoted(t) + " shrinks from " + fmt(t.sizePx) + " to " + fmt(t.fittedPx) + " px");
    if (t.physicalPx < rules.minPhysicalPx)
      fault(quoted(t) + " is drawn " + fmt(t.physicalPx) + " pixels high at " + fmt(report.scale) + "x");
    for (const Drawn& o : items) {
      if (o.order <= t.order || o.layer != t.layer) continue;
      // two texts on one card or bar
      if (o.kind == DrawnKind::Text && overlapOf(t.ink, o.ink) > tol && !hiddenText(o))
        fault(quoted(t) + " and " + quoted(o) + " overlap");
    }
    for (const Drawn& c : items) {
      // a control painted over the text (an invisible catcher of taps hides nothing)
      if (c.kind == DrawnKind::Shape && c.text == "mark" && c.layer == t.layer && c.order > t.order &&
          c.id != t.control && overlapOf(t.ink, c.box) > tol)
        fault(c.id + " is painted over " + quoted(t));
    }
    for (const Drawn& sh : items) {
      // a painted shape (an accent bar, a section) that a text straddles
      if (sh.kind == DrawnKind::Shape && sh.text == "mark" && sh.layer == t.layer && sh.order <= t.order &&
          overlapOf(t.ink, sh.box) > tol && !contains(sh.box, t.ink, tol))
        fault(quoted(t) + " runs over the edge of a shape painted by " + sh.id);
    }
    for (const Drawn& h : items) {
      if (h.kind == DrawnKind::Hand && h.order > t.order && h.dimmed == t.dimmed && overlapOf(t.ink, h.box) > tol)
        fault("hand " + h.id + " covers " + quoted(t));
    }
  }

  for (const Drawn& d : items) {
    // inside the rounded outline of the card it sits on (a tap target is not drawn)
    auto s = surfaces.find(d.layer);
    if (d.kind != DrawnKind::Target && s != surfaces.end() && s->second->text != "statusbar" &&
        s->second->text != "navbar") {
      const Drawn& card = *s->second;
      const Box& box = d.kind == DrawnKind::Text ? d.ink : d.box;
      const float radius = d.kind == DrawnKind::Shape ? d.radius : 0.0f;
      if (box.w > 0 && !insideRounded(box, radius, card.box, card.radius, tol))
        fault((d.kind == DrawnKind::Text ? quoted(d) : d.id + (d.kind == DrawnKind::Shape ? " (a painted shape)" : "")) +
              " is drawn outside its card " + card.id);
    }
    // a pointing hand drawn before a card that hides part of it (a card over all of it
    // hides what it points at as well)
    if (d.kind == DrawnKind::Hand)
      for (const Drawn& c : items)
        if (c.kind == DrawnKind::Card && c.order > d.order && !c.dimmed && overlapOf(d.box, c.box) > tol &&
            !contains(c.box, d.box))
          fault("hand " + d.id + " hides under " + c.id);
    // bright above the veil of the open card
    if (veil && d.order > veil->order && d.layer < veil->order && !(d.kind == DrawnKind::Card && floatsAbove(d)))
      fault((d.kind == DrawnKind::Text ? quoted(d) : d.id) + " stays bright above the veil of " + veil->id);
    // big enough for a finger
    if (d.kind == DrawnKind::Target && !d.dimmed && std::min(d.box.w, d.box.h) + 0.01f < rules.minTarget)
      fault("control " + d.id + " is " + fmt(d.box.w) + " x " + fmt(d.box.h) + ", smaller than a finger");
  }
  return faults;
}

}  // namespace zentaro::sdl
