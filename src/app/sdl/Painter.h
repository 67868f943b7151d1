#pragma once
// Flat shapes in physical pixels: rounded rectangles with smooth (anti-aliased) corners,
// vertical gradients, soft shadows, circles and thick lines. Straight, solid parts go
// through plain rectangle fills, which the software renderer does fastest.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace zentaro::sdl {

struct RGBA {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

RGBA mix(RGBA a, RGBA b, float t);
RGBA withAlpha(RGBA c, float alpha);  // multiplies the alpha
RGBA scaled(RGBA c, float factor);    // darkens (factor < 1) the colour, keeps the alpha
RGBA hexColor(uint32_t rgb, uint8_t a = 255);

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : r_(renderer) {}

  void fillRect(SDL_FRect rect, RGBA color);
  // A rounded rectangle; `bottom` != `top` gives a vertical gradient.
  void roundRect(SDL_FRect rect, float radius, RGBA top, RGBA bottom);
  void roundRect(SDL_FRect rect, float radius, RGBA color) { roundRect(rect, radius, color, color); }
  // A rounded outline of the given width.
  void roundFrame(SDL_FRect rect, float radius, float width, RGBA color);
  // A soft shadow around a rounded rectangle (only its rim: the shape covers the rest).
  void shadow(SDL_FRect rect, float radius, float blur, RGBA color);
  void circle(float cx, float cy, float radius, RGBA color);
  void ring(float cx, float cy, float radius, float width, RGBA color);
  void line(float x1, float y1, float x2, float y2, float width, RGBA color);
  // A horizontal gradient rounded bar (sliders): left colour to right colour.
  void hBar(SDL_FRect rect, float radius, RGBA left, RGBA right);

 private:
  void outline(SDL_FRect rect, float radius, float grow, std::vector<SDL_FPoint>& out) const;
  void flush();
  SDL_Vertex vertex(float x, float y, RGBA c) const;
  SDL_Renderer* r_;
  std::vector<SDL_Vertex> v_;
  std::vector<int> i_;
  std::vector<SDL_FPoint> a_, b_;
};

}  // namespace zentaro::sdl
