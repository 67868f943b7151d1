#pragma once
// Draws a scene as the player sees it: the widget tree in order, each by its kind and its
// style role, in the game's look (cards, gradient buttons, coloured bars, crisp text).
// It draws into any SDL renderer: the window's, or a software one on a surface for the
// console's screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/sdl/Assets.h"
#include "app/sdl/Damage.h"
#include "app/sdl/DrawIndex.h"
#include "app/sdl/DrawReport.h"
#include "app/sdl/Motion.h"
#include "app/sdl/Painter.h"
#include "app/sdl/SnowLayer.h"
#include "platform/Scene.h"

namespace zentaro::sdl {

constexpr int kDesignWidth = 360;
constexpr int kDesignHeight = 640;
// The smallest window: below it the captions would no longer be readable.
constexpr int kMinimumWindowWidth = 324;
constexpr int kMinimumWindowHeight = 576;
constexpr float kVeil = 0.6f;  // the room behind an open card: 40 % darker

// Where the 360 x 640 design sits in the output: a uniform scale, letterboxed.
struct Viewport {
  float scale = 1;
  float x = 0, y = 0;         // physical offset of the design's top-left corner
  int width = kDesignWidth;   // the whole output, physical pixels
  int height = kDesignHeight;
};
Viewport fitViewport(int outputWidth, int outputHeight);
// A physical output point in design coordinates.
SDL_FPoint toDesign(const Viewport& v, float px, float py);
// Where a picture of w x h pixels is copied to in a physical box: centred, on whole pixels.
SDL_FRect centred(const SDL_FRect& box, int w, int h);
// std::fmod(x, y) to the bit, without the library's slow exact loop where the quotient is
// small enough for doubles to hold every step exactly (a flake's fall, every picture).
float floatRemainder(float x, float y);

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const std::string& assetDir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Empty when the renderer can draw; otherwise what is missing (the font).
  std::string error() const { return fonts_.error(); }

  void setViewport(const Viewport& v);
  // Retained drawing: the picture is kept between frames and a frame paints again only
  // the rectangles that changed (widgets whose state changed, transitions, snow flakes,
  // bobbing hands). An output that keeps its pixels between frames (`outputKept`: a
  // software window, a surface) holds the picture itself; for any other the picture is
  // composed in a texture of its own and copied whole to the output each frame. For a
  // scene that changes only through its widgets' setters. Off (the default), every frame
  // is composed anew from the scene data.
  void setRetained(bool retained, bool outputKept = true);
  // The pixels SDL's software renderer draws into, for one made on a surface
  // (SDL_CreateSoftwareRenderer): frames where only the snow moves then write the flakes
  // there directly. A software renderer on a window finds its window's by itself.
  void setOutputSurface(SDL_Surface* surface) { output_ = surface; }
  // The next frame composes everything anew (the output lost its pixels).
  void invalidate() { composeAll_ = true; }
  // The parts of the output the last draw changed, in physical pixels.
  const std::vector<SDL_Rect>& changedRects() const { return presented_; }
  bool changedAll() const { return presentedAll_; }
  // Keeps rasterised sprites in this folder between runs ("" = not at all).
  void useDiskCache(const std::string& dir) { sprites_.setDiskCache(dir); }
  // Drops the oldest rasterised sprites once the folder has grown large.
  void trimDiskCache() { sprites_.trimDiskCache(); }
  const Viewport& viewport() const { return view_; }
  // "en" or "ru": the language of the purely decorative captions.
  void setLanguage(const std::string& lang) { lang_ = lang; }

  // Rasterises a sprite at the size a box of that design size is drawn at, ahead of its
  // first draw. False when the sprite cannot be read.
  bool preloadSprite(const std::string& name, float designWidth, float designHeight);

  // Draws one frame (without presenting it). Returns true when something on screen
  // moves on its own (a bobbing hand, falling snow), so the caller keeps drawing.
  bool draw(const Scene& scene, const Motion& motion, double now);

  // How many rectangles were painted from the kept picture beneath the snow (the
  // flakes alone moved there), since the renderer was made.
  long snowOnlyRects() const { return snowOnlyRects_; }
  // How many of them were written into the output's pixels directly (setOutputSurface).
  long directSnowRects() const { return directSnowRects_; }
  // How many shapes and opaque fills above the snow were written there directly.
  long shapesWrittenDirectly() const { return paint_.shapesWritten(); }
  long fillsWrittenDirectly() const { return paint_.fillsWritten(); }

  // From now on each frame also records what it drew into `report` (nullptr: no more).
  void setReport(DrawReport* report) { report_ = report; }

 private:
  struct Flake {
    float x, y, size, alpha;  // design space
  };
  static Flake snowFlake(int i, SDL_FRect area, double now);
  SDL_Rect flakeBox(const Flake& f) const;
  Painter::CircleImage flakeImage(size_t i, float cx, float cy, float radius, RGBA c);
  bool ensureLayer();
  void collectDamage(const Scene& scene, bool full);
  void damageNode(int32_t i);
  void damageDesign(const DesignBox& box);
  bool touches(const DesignBox& box) const;
  void compose(const Scene& scene, const SDL_Rect& rect);
  void composeGround(const Scene& scene);
  const std::string& pictureOf(const Scene& scene, const DrawNode& node) const;
  // the snow over the kept picture beneath it (SnowLayer)
  bool snowOnlyFrame() const;
  void keepBelowSnow(const Scene& scene);
  void markAboveSnow(const Scene& scene);
  std::vector<std::pair<int32_t, Painter::Writes>>::iterator keepWrites(const Scene& scene, int32_t node, bool whole);
  bool drawnAlike(int32_t root) const;
  bool opaquePicture(const Scene& scene, size_t i, SDL_Rect& at);
  void snowOver(const Scene& scene, const SDL_Rect& rect);
  void prefetchFlakes();
  SDL_Surface* directOutput() const;
  void present();
  void clipTo(const SDL_Rect* rect);
  bool meetsClip(const SDL_FRect& physicalBox, float margin) const;
  bool coveredAt(int index, const DesignBox& box) const;
  DesignBox designOf(const SDL_Rect& physicalRect) const;
  struct Ctx;
  struct Layout {
    std::vector<std::string> lines;
    int px = 0;
    int lineHeight = 0;
    bool fits = true;  // false: even the smallest size runs over, so it is clipped
  };
  void drawLetterbox();
  void drawWidget(const Scene& scene, const Widget& w, Ctx ctx, uint32_t node);
  bool drawSelf(const Scene& scene, const Widget& w, Ctx& ctx, uint32_t node, SDL_FRect& r);
  void drawObject(const Widget& w, RenderRole role, SDL_FRect r, Ctx& ctx);
  void drawPanel(const Widget& w, RenderRole role, SDL_FRect r, Ctx& ctx);
  void drawButton(const Widget& w, RenderRole role, SDL_FRect r, Ctx& ctx);
  void drawLabel(const Scene& scene, const Widget& w, RenderRole role, SDL_FRect r, const Ctx& ctx);
  void drawImage(const Scene& scene, const Widget& w, RenderRole role, SDL_FRect r, const Ctx& ctx);
  void drawSlider(const Widget& w, SDL_FRect r, const Ctx& ctx);
  void drawSprite(const std::string& name, SDL_FRect r, const Ctx& ctx, RGBA tint = {255, 255, 255, 255},
                  const SDL_FRect* part = nullptr);
  void drawSnow(SDL_FRect r, const Ctx& ctx);
  void blendSnow(const Ctx& ctx);
  void drawSparkle(SDL_FRect r, double t, const Ctx& ctx);
  void drawText(const std::string& text, SDL_FRect r, int designPx, bool bold, int align, RGBA color,
                const Ctx& ctx, bool shadow);
  const Layout& layout(const std::string& text, int widthPx, int heightPx, int px, bool bold, bool wrap);
  SDL_FRect physical(float x, float y, float w, float h) const;
  RGBA shade(RGBA c, const Ctx& ctx) const;
  void prepare(const Scene& scene);
  // The parts of a design rectangle that nothing opaque drawn after `index` covers, in
  // a buffer kept between calls.
  const std::vector<SDL_FRect>& visibleParts(int index, SDL_FRect r) const;
  bool hidden(SDL_FRect r, float margin) const;
  void drawSpriteParts(const std::string& name, SDL_FRect r, const Ctx& ctx, RGBA tint,
                       const std::vector<SDL_FRect>& parts);
  struct Cover {
    int index;                 // in draw order
    float x0, y0, x1, y1;      // the design rectangle it hides
    bool operator==(const Cover&) const = default;
  };
  // the facts of a frame for a DrawReport (RendererReport.cpp)
  void startReport();
  // (layer, dimmed, control: where the widget sits, see Ctx) Returns whether it takes taps.
  bool noteWidget(const Widget& w, RenderRole role, SDL_FRect r, int layer, bool dimmed, bool disabled,
                  const std::string& control);
  void noteSurface(RenderRole role, SDL_FRect physicalBox, float physicalRadius);
  // kind: "mark", a shape texts must not straddle (a bar, a button, a section); "ground",
  // a card's own background; "cover", what hides a locked action beneath it
  void noteShape(SDL_FRect physicalBox, float physicalRadius, const char* kind = "mark");
  void noteHand(SDL_FRect r);
  Drawn drawnHere(DrawnKind kind) const;
  void noteText(const std::string& text, SDL_FRect r, int designPx, const Layout& L, SDL_FRect physicalInk,
                int layer, bool dimmed, const std::string& control);
  Box designBox(SDL_FRect physicalBox) const;
  static SDL_FRect unite(SDL_FRect a, SDL_FRect b);
  DrawReport* report_ = nullptr;
  const Widget* current_ = nullptr;  // the widget being drawn
  int surfaceAt_ = -1;               // the draw-order index of the last card or bar painted
  int layer_ = -1;                   // the surface beneath the widget being drawn
  bool dimmed_ = false;              // whether it is under the veil

  std::vector<Cover> covers_, lastCovers_;
  mutable std::vector<SDL_FRect> parts_, partsNext_;
  int index_ = 0;  // the draw-order index (node) of the widget being drawn
  const DrawNode* node_ = nullptr;  // and its node
  bool dry_ = false;  // the widget being drawn paints nothing in this rectangle

  // retained drawing
  DrawIndex nodes_;
  Damage damage_;
  TexturePtr picture_;  // the composed picture, for an output that does not keep its own
  int layerW_ = 0, layerH_ = 0;
  bool retained_ = false, outputKept_ = true, composeAll_ = true, noLayer_ = false;
  SDL_Rect clip_{0, 0, 0, 0};  // the rectangle being painted
  std::vector<uint8_t> visible_, wasVisible_;  // per node, this frame and the last
  std::vector<DesignBox> places_;              // per visible node, its box where it rests
  std::vector<int32_t> moving_, wasMoving_;    // nodes in a transition
  std::vector<int32_t> hands_;                 // visible bobbing hands
  int32_t snowAt_ = -1;                        // the visible snow's node
  SDL_FRect snowArea_{0, 0, 0, 0};
  std::vector<SDL_Rect> flakes_, oldFlakes_;   // where the uncovered flakes are painted
  std::vector<std::pair<Flake, SDL_Rect>> snow_;  // this frame's flakes, where they are
  std::vector<int> shownFlakes_;                 // (those not hidden)
  struct FlakeImage {
    uint64_t generation = 0;
    float radius = 0;
    RGBA colour;
    const uint32_t* pixels = nullptr;
    int pitch = 0, side = 0;
  };
  std::vector<FlakeImage> flakeImages_;  // per flake: its circle's pixels, as the painter keeps them
  SnowLayer belowSnow_;
  SDL_Surface* output_ = nullptr;  // the software renderer's pixels, when given
  bool software_ = false;          // SDL's software renderer
  // pictures at rest drawn above the snow, where they are on the output: a flake wholly
  // behind their opaque pixels changes nothing on screen
  struct Hider {
    SpriteCache::SolidMap solid;
    int x, y;  // the picture's top left, in physical pixels
  };
  std::vector<Hider> hiders_;
  std::vector<int32_t> hiderNodes_;
  void findHiders(const Scene& scene);
  bool behindPicture(const SDL_Rect& box) const;
  bool belowSnowStill_ = false;  // nothing beneath the snow changed in this frame
  std::vector<std::pair<int32_t, Painter::Writes>> barWrites_;  // a root above the snow, as it writes itself
  std::vector<int32_t> wholeRoots_;  // roots above the snow drawn again whole over the flakes, sorted
  bool prepared_ = false;            // this frame looked at the scene anew (something moves or changed)
  bool aboveWhileMoving_ = false;    // the map of what is above the snow was made in such a frame
  std::vector<SDL_Rect> overKept_;  // flakes' places painted over the kept picture
  Damage keptDamage_{0};            // (and those candidates, merged)
  int32_t stopAt_ = INT32_MAX;  // compose draws the roots before this node only
  int32_t startAt_ = 0;         // and from this one on, over the kept picture if not 0
  long snowOnlyRects_ = 0, directSnowRects_ = 0;
  std::vector<SDL_Rect> presented_;
  bool presentedAll_ = true;
  uint64_t lastSerial_ = 0, lastChanges_ = 0;
  std::string lastLang_;
  int lastVeil_ = -2;
  const Widget* lastPressed_ = nullptr;

  SDL_Renderer* r_;
  Fonts fonts_;
  TextCache text_;
  SpriteCache sprites_;
  Painter paint_;
  Viewport view_;
  std::string lang_ = "en";
  const Motion* motion_ = nullptr;
  double now_ = 0;
  bool endless_ = false;
  int veilAt_ = -1;
  std::unordered_map<std::string, Layout> layouts_;
};

}  // namespace zentaro::sdl
