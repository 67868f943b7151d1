#pragma once
// Getting a scene's pictures ready while the loading screen shows its bar: each sprite a
// widget names is loaded once before the scene is shown. The window rasterises it at the
// size it is drawn at; without a window the sprite's file is only found.
#include <string>
#include <vector>

namespace zentaro {

class Scene;

// A sprite as a scene uses it: its name and its box in design units.
struct SpriteUse {
  std::string name;
  float width = 0, height = 0;
};

// The distinct sprites the scene's widgets name (each name and size once), in draw order.
std::vector<SpriteUse> spriteUses(const Scene& scene);

class SpritePreloader {
 public:
  virtual ~SpritePreloader() = default;
  // Loads one sprite; false when it cannot be found or read.
  virtual bool preload(const SpriteUse& use) = 0;
};

// Without a window: a sprite is loaded when assets/sprites/NAME.svg (or .png) exists.
class SpriteFileCheck final : public SpritePreloader {
 public:
  explicit SpriteFileCheck(std::string spriteDir);
  bool preload(const SpriteUse& use) override;

 private:
  std::string dir_;
};

}  // namespace zentaro
