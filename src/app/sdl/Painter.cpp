#include "app/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace zentaro::sdl {

namespace {
constexpr float kPi = 3.14159265358979f;

uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

int segmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.6f), 3, 24); }
}  // namespace

RGBA mix(RGBA a, RGBA b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return channel(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t); };
  return RGBA{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

RGBA withAlpha(RGBA c, float alpha) {
  c.a = channel(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f));
  return c;
}

RGBA scaled(RGBA c, float f) {
  return RGBA{channel(static_cast<float>(c.r) * f), channel(static_cast<float>(c.g) * f),
              channel(static_cast<float>(c.b) * f), c.a};
}

RGBA hexColor(uint32_t rgb, uint8_t a) {
  return RGBA{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}

SDL_Vertex Painter::vertex(float x, float y, RGBA c) const {
  SDL_Vertex v{};
  v.position = SDL_FPoint{x, y};
  v.color = SDL_Color{c.r, c.g, c.b, c.a};
  return v;
}

void Painter::flush() {
  if (!v_.empty() && !i_.empty()) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v_.data(), static_cast<int>(v_.size()), i_.data(), static_cast<int>(i_.size()));
  }
  v_.clear();
  i_.clear();
}

void Painter::fillRect(SDL_FRect rect, RGBA c) {
  if (c.a == 0 || rect.w <= 0 || rect.h <= 0) return;
  SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r_, &rect);
}

void Painter::outline(SDL_FRect rc, float radius, float grow, std::vector<SDL_FPoint>& out) const {
  out.clear();
  const float r = std::max(radius, 0.0f);
  const float rr = std::max(r + grow, 0.0f);
  const int n = segmentsFor(r);  // the same count for every grow, so rims pair up
  const SDL_FPoint centres[4] = {{rc.x + r, rc.y + r}, {rc.x + rc.w - r, rc.y + r},
                                 {rc.x + rc.w - r, rc.y + rc.h - r}, {rc.x + r, rc.y + rc.h - r}};
  const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= n; ++i) {
      const float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(n);
      out.push_back(SDL_FPoint{centres[c].x + std::cos(a) * rr, centres[c].y + std::sin(a) * rr});
    }
  }
}

void Painter::roundRect(SDL_FRect rc, float radius, RGBA top, RGBA bottom) {
  if (rc.w <= 0 || rc.h <= 0 || (top.a == 0 && bottom.a == 0)) return;
  rc = SDL_FRect{std::round(rc.x), std::round(rc.y), std::round(rc.w), std::round(rc.h)};
  const float r = std::round(std::min({radius, rc.w / 2, rc.h / 2}));
  const bool solid = top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a;
  if (solid) {
    // straight parts as plain fills, the four corners as anti-aliased quarter discs
    fillRect(SDL_FRect{rc.x + r, rc.y, rc.w - 2 * r, rc.h}, top);
    fillRect(SDL_FRect{rc.x, rc.y + r, r, rc.h - 2 * r}, top);
    fillRect(SDL_FRect{rc.x + rc.w - r, rc.y + r, r, rc.h - 2 * r}, top);
    if (r <= 0) return;
    const RGBA clear = withAlpha(top, 0);
    const SDL_FPoint centres[4] = {{rc.x + r, rc.y + r}, {rc.x + rc.w - r, rc.y + r},
                                   {rc.x + rc.w - r, rc.y + rc.h - r}, {rc.x + r, rc.y + rc.h - r}};
    const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    const int n = segmentsFor(r);
    for (int c = 0; c < 4; ++c) {
      const int base = static_cast<int>(v_.size());
      v_.push_back(vertex(centres[c].x, centres[c].y, top));
      for (int i = 0; i <= n; ++i) {
        const float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float cx = std::cos(a), sy = std::sin(a);
        v_.push_back(vertex(centres[c].x + cx * (r - 0.5f), centres[c].y + sy * (r - 0.5f), top));
        v_.push_back(vertex(centres[c].x + cx * (r + 0.5f), centres[c].y + sy * (r + 0.5f), clear));
      }
      for (int i = 0; i < n; ++i) {
        const int in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        i_.insert(i_.end(), {base, in0, in1, in0, out0, out1, in0, out1, in1});
      }
    }
    flush();
    return;
  }
  // a gradient: one fan over the whole shape (colours are linear in y, so exact)
  outline(rc, r, -0.5f, a_);
  outline(rc, r, 0.5f, b_);
  auto at = [&](float y) { return mix(top, bottom, std::clamp((y - rc.y) / rc.h, 0.0f, 1.0f)); };
  const int centre = static_cast<int>(v_.size());
  v_.push_back(vertex(rc.x + rc.w / 2, rc.y + rc.h / 2, at(rc.y + rc.h / 2)));
  const int n = static_cast<int>(a_.size());
  for (int i = 0; i < n; ++i) {
    v_.push_back(vertex(a_[static_cast<size_t>(i)].x, a_[static_cast<size_t>(i)].y, at(a_[static_cast<size_t>(i)].y)));
    v_.push_back(vertex(b_[static_cast<size_t>(i)].x, b_[static_cast<size_t>(i)].y, withAlpha(at(b_[static_cast<size_t>(i)].y), 0)));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int in0 = centre + 1 + 2 * i, out0 = in0 + 1, in1 = centre + 1 + 2 * j, out1 = in1 + 1;
    i_.insert(i_.end(), {centre, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  flush();
}

void Painter::roundFrame(SDL_FRect rc, float radius, float width, RGBA c) {
  if (c.a == 0) return;
  rc = SDL_FRect{std::round(rc.x), std::round(rc.y), std::round(rc.w), std::round(rc.h)};
  const float r = std::min({radius, rc.w / 2, rc.h / 2});
  outline(rc, r, 0.5f, a_);
  outline(rc, r, -width, b_);
  const int base = static_cast<int>(v_.size());
  const int n = static_cast<int>(a_.size());
  for (int i = 0; i < n; ++i) {
    v_.push_back(vertex(a_[static_cast<size_t>(i)].x, a_[static_cast<size_t>(i)].y, c));
    v_.push_back(vertex(b_[static_cast<size_t>(i)].x, b_[static_cast<size_t>(i)].y, c));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * j, i1 = o1 + 1;
    i_.insert(i_.end(), {o0, i0, o1, o1, i0, i1});
  }
  flush();
}

void Painter::shadow(SDL_FRect rc, float radius, float blur, RGBA c) {
  if (c.a == 0 || blur <= 0) return;
  const float r = std::min({radius, rc.w / 2, rc.h / 2});
  outline(rc, r, -std::min(blur * 0.5f, r), a_);
  outline(rc, r, blur, b_);
  const RGBA clear = withAlpha(c, 0);
  const int base = static_cast<int>(v_.size());
  const int n = static_cast<int>(a_.size());
  for (int i = 0; i < n; ++i) {
    v_.push_back(vertex(a_[static_cast<size_t>(i)].x, a_[static_cast<size_t>(i)].y, c));
    v_.push_back(vertex(b_[static_cast<size_t>(i)].x, b_[static_cast<size_t>(i)].y, clear));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int i0 = base + 2 * i, o0 = i0 + 1, i1 = base + 2 * j, o1 = i1 + 1;
    i_.insert(i_.end(), {i0, o0, o1, i0, o1, i1});
  }
  flush();
}

void Painter::circle(float cx, float cy, float radius, RGBA c) {
  if (c.a == 0 || radius <= 0) return;
  const int n = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
  const int base = static_cast<int>(v_.size());
  v_.push_back(vertex(cx, cy, c));
  const RGBA clear = withAlpha(c, 0);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    v_.push_back(vertex(cx + std::cos(a) * (radius - 0.5f), cy + std::sin(a) * (radius - 0.5f), c));
    v_.push_back(vertex(cx + std::cos(a) * (radius + 0.5f), cy + std::sin(a) * (radius + 0.5f), clear));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = base + 1 + 2 * j, out1 = in1 + 1;
    i_.insert(i_.end(), {base, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  flush();
}

void Painter::ring(float cx, float cy, float radius, float width, RGBA c) {
  if (c.a == 0 || radius <= 0) return;
  const int n = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
  const int base = static_cast<int>(v_.size());
  const RGBA clear = withAlpha(c, 0);
  const float inner = std::max(radius - width, 0.0f);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const float x = std::cos(a), y = std::sin(a);
    v_.push_back(vertex(cx + x * (inner - 0.5f), cy + y * (inner - 0.5f), clear));
    v_.push_back(vertex(cx + x * inner, cy + y * inner, c));
    v_.push_back(vertex(cx + x * radius, cy + y * radius, c));
    v_.push_back(vertex(cx + x * (radius + 0.7f), cy + y * (radius + 0.7f), clear));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    for (int k = 0; k < 3; ++k) {
      const int a0 = base + 4 * i + k, a1 = a0 + 1, b0 = base + 4 * j + k, b1 = b0 + 1;
      i_.insert(i_.end(), {a0, a1, b1, a0, b1, b0});
    }
  }
  flush();
}

void Painter::line(float x1, float y1, float x2, float y2, float width, RGBA c) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0 || c.a == 0) return;
  const float nx = -dy / len, ny = dx / len;
  const float h = width / 2;
  const RGBA clear = withAlpha(c, 0);
  const int base = static_cast<int>(v_.size());
  for (float side : {-h - 0.6f, -h, h, h + 0.6f}) {
    const RGBA col = std::fabs(side) > h ? clear : c;
    v_.push_back(vertex(x1 + nx * side, y1 + ny * side, col));
    v_.push_back(vertex(x2 + nx * side, y2 + ny * side, col));
  }
  for (int k = 0; k < 3; ++k) {
    const int a0 = base + 2 * k, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
    i_.insert(i_.end(), {a0, a1, b1, a0, b1, b0});
  }
  flush();
  // round caps
  circle(x1, y1, h, c);
  circle(x2, y2, h, c);
}

void Painter::hBar(SDL_FRect rc, float radius, RGBA left, RGBA right) {
  if (rc.w <= 0 || rc.h <= 0) return;
  const float r = std::min({radius, rc.w / 2, rc.h / 2});
  outline(rc, r, -0.5f, a_);
  outline(rc, r, 0.5f, b_);
  auto at = [&](float x) { return mix(left, right, std::clamp((x - rc.x) / rc.w, 0.0f, 1.0f)); };
  const int centre = static_cast<int>(v_.size());
  v_.push_back(vertex(rc.x + rc.w / 2, rc.y + rc.h / 2, at(rc.x + rc.w / 2)));
  const int n = static_cast<int>(a_.size());
  for (int i = 0; i < n; ++i) {
    v_.push_back(vertex(a_[static_cast<size_t>(i)].x, a_[static_cast<size_t>(i)].y, at(a_[static_cast<size_t>(i)].x)));
    v_.push_back(vertex(b_[static_cast<size_t>(i)].x, b_[static_cast<size_t>(i)].y, withAlpha(at(b_[static_cast<size_t>(i)].x), 0)));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int in0 = centre + 1 + 2 * i, out0 = in0 + 1, in1 = centre + 1 + 2 * j, out1 = in1 + 1;
    i_.insert(i_.end(), {centre, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  flush();
}

}  // namespace zentaro::sdl
