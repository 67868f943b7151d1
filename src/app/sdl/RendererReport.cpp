// The renderer's account of a frame: what it drew, where, and at what size, as facts for
// a layout check. Nothing here paints; with no report attached none of it runs.
#include <algorithm>
#include <cmath>

#include "app/sdl/Renderer.h"

namespace zentaro::sdl {

SDL_FRect Renderer::unite(SDL_FRect a, SDL_FRect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

Box Renderer::designBox(SDL_FRect p) const {
  const float s = view_.scale;
  return Box{(p.x - view_.x) / s, (p.y - view_.y) / s, p.w / s, p.h / s};
}

// What the report records of every drawing: its kind, the widget being drawn and its place
// in the draw order.
Drawn Renderer::drawnHere(DrawnKind kind) const {
  Drawn d;
  d.kind = kind;
  d.id = current_ ? current_->id() : "";
  d.order = index_;
  return d;
}

void Renderer::startReport() {
  report_->clear();
  report_->width = view_.width;
  report_->height = view_.height;
  report_->scale = view_.scale;
  surfaceAt_ = -1;
}

void Renderer::noteSurface(RenderRole role, SDL_FRect physicalBox, float physicalRadius) {
  surfaceAt_ = index_;
  if (!report_) return;
  Drawn d = drawnHere(DrawnKind::Card);
  d.layer = layer_;
  d.box = designBox(physicalBox);
  d.radius = physicalRadius / view_.scale;
  d.dimmed = dimmed_;
  d.role = role;
  d.text = roleName(role);
  report_->add(std::move(d));
}

void Renderer::noteShape(SDL_FRect physicalBox, float physicalRadius, const char* kind) {
  if (!report_) return;
  Drawn d = drawnHere(DrawnKind::Shape);
  d.layer = surfaceAt_ == index_ ? index_ : layer_;
  d.box = designBox(physicalBox);
  d.radius = physicalRadius / view_.scale;
  d.dimmed = dimmed_;
  d.text = kind;
  report_->add(std::move(d));
}

void Renderer::noteHand(SDL_FRect r) {
  if (!report_) return;
  Drawn d = drawnHere(DrawnKind::Hand);
  d.layer = layer_;
  d.box = Box{r.x, r.y, r.w, r.h};
  d.dimmed = dimmed_;
  report_->add(std::move(d));
}

bool Renderer::noteWidget(const Widget& w, RenderRole role, SDL_FRect r, int layer, bool dimmed,
                          bool disabled, const std::string& control) {
  const bool takesTaps = (w.kind() == WidgetKind::Button || !w.onClick.empty()) && w.interactable() && !disabled;
  // (a button reports the shapes it paints, see noteShape)
  const bool paints = w.kind() == WidgetKind::Image || w.kind() == WidgetKind::Slider;
  Drawn d;
  d.id = w.id();
  d.order = index_;
  d.layer = layer;
  d.box = Box{r.x, r.y, r.w, r.h};
  d.dimmed = dimmed;
  d.role = role;
  d.text = roleName(role);
  d.control = control;
  if (paints && role != RenderRole::Hand) {
    d.kind = DrawnKind::Widget;
    report_->add(d);
  }
  if (takesTaps) {
    d.kind = DrawnKind::Target;
    report_->add(std::move(d));
  }
  return takesTaps;
}

void Renderer::noteText(const std::string& text, SDL_FRect r, int designPx, const Layout& L, SDL_FRect physicalInk,
                        int layer, bool dimmed, const std::string& control) {
  Drawn d = drawnHere(DrawnKind::Text);
  d.layer = layer;
  d.box = Box{r.x, r.y, r.w, r.h};
  d.dimmed = dimmed;
  d.control = control;
  d.text = text;
  d.ink = physicalInk.w > 0 ? designBox(physicalInk) : Box{r.x, r.y, 0, 0};
  d.sizePx = static_cast<float>(designPx);
  // the size asked for, in whole output pixels as the font is opened; what fitting left of it
  const float asked = static_cast<float>(std::max(6L, std::lround(static_cast<float>(designPx) * view_.scale)));
  d.physicalPx = static_cast<float>(L.px);
  d.fittedPx = static_cast<float>(designPx) * static_cast<float>(L.px) / asked;
  d.fits = L.fits;
  report_->add(std::move(d));
}

}  // namespace zentaro::sdl
