#pragma once
// What the renderer draws with: the two DejaVu faces at any pixel size, text lines
// rendered once and kept as textures, and the SVG sprites rasterised at the exact pixel
// size they are shown at (never scaled up from a small bitmap).
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace zentaro::sdl {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct Sized {
  SDL_Texture* texture = nullptr;  // owned by the cache
  int w = 0, h = 0;
};

// Fonts by face and pixel size. The files are DejaVu Sans (Cyrillic included).
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool ok() const { return !regularPath_.empty(); }
  const std::string& error() const { return error_; }
  TTF_Font* get(int px, bool bold);
  // The width of a line of text in pixels.
  int width(const std::string& text, int px, bool bold);
  int lineHeight(int px, bool bold);

 private:
  std::string regularPath_, boldPath_, error_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// Rendered lines of text; least recently used lines go first when it grows large.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  Sized line(const std::string& text, int px, bool bold, SDL_Color color);
  void clear();

 private:
  // Looked up by a view of the text, so finding a line copies nothing.
  struct Key {
    std::string text;
    int px;
    bool bold;
    uint32_t rgba;
  };
  struct KeyView {
    std::string_view text;
    int px;
    bool bold;
    uint32_t rgba;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.px, a.bold, a.rgba) < std::tie(b.px, b.bold, b.rgba) ||
             (std::tie(a.px, a.bold, a.rgba) == std::tie(b.px, b.bold, b.rgba) &&
              std::string_view(a.text) < std::string_view(b.text));
    }
  };
  struct Entry {
    TexturePtr texture;
    int w = 0, h = 0;
    std::list<Key>::iterator age;
  };
  SDL_Renderer* renderer_;
  Fonts& fonts_;
  std::map<Key, Entry, KeyLess> entries_;
  std::list<Key> ages_;  // front = most recently used
};

// Sprites: assets/sprites/NAME.svg (or .png), rasterised to fit w x h physical pixels.
// `dim` < 1 darkens the colours (the veil behind a card), so a veiled background costs a
// plain copy instead of a blend over the whole screen.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::string spriteDir) : renderer_(renderer), dir_(std::move(spriteDir)) {}
  // nullptr texture when the sprite does not exist or cannot be read.
  Sized get(const std::string& name, int w, int h, float dim = 1.0f);
  bool exists(const std::string& name);
  // True when the sprite at that size has no transparent pixel (it is copied, not blended).
  bool opaque(const std::string& name, int w, int h);
  // Where a large picture with see-through parts is opaque, for a sprite already loaded
  // at that size and darkness (none for small or wholly opaque ones). It stays valid
  // until clear().
  struct SolidMap {
    const std::vector<uint8_t>* cells = nullptr;  // per cell of kSolidCell pixels: all opaque
    int w = 0, h = 0;                             // the picture's pixels
    // True when every pixel of `part` (in the picture's pixels) is opaque.
    bool covers(const SDL_Rect& part) const;
  };
  static constexpr int kSolidCell = 4;
  SolidMap solidMap(const std::string& name, int w, int h, float dim) const;
  void clear();
  // Rasterised sprites are also written to and read from this folder ("" = off), keyed
  // by name, size and the SVG's contents, so a later start skips the rasteriser.
  void setDiskCache(std::string dir) { diskDir_ = std::move(dir); }
  // Sizes of windows long gone pile up: past 64 MB the oldest files go, down to 32 MB.
  void trimDiskCache();
  // Reads the SVG file and rasterises it to fit w x h (for tools and the icon).
  static SDL_Surface* rasterize(const std::string& path, int w, int h);

 private:
  struct Entry {
    TexturePtr texture;
    int w = 0, h = 0;
    std::vector<uint8_t> solid;  // a large picture with see-through parts: per cell, all opaque
  };
  // a sprite at a size and a darkness (hundredths), looked up without copying its name
  struct Key {
    std::string name;
    int w, h, dim;
  };
  struct KeyView {
    std::string_view name;
    int w, h, dim;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.w, a.h, a.dim) < std::tie(b.w, b.h, b.dim) ||
             (std::tie(a.w, a.h, a.dim) == std::tie(b.w, b.h, b.dim) && std::string_view(a.name) < std::string_view(b.name));
    }
  };
  SDL_Surface* load(const std::string& name, int w, int h);
  SDL_Surface* loadCached(const std::string& path, const std::string& name, int w, int h);
  std::string diskDir_;
  SDL_Renderer* renderer_;
  std::string dir_;
  std::map<Key, Entry, KeyLess> entries_;
  std::map<std::string, bool, std::less<>> existing_;  // the sprite files there are
};

}  // namespace zentaro::sdl
