#pragma once
#include <memory>
#include <string>

namespace zentaro {

// A scene load running in the background, as the loading screen sees it.
class AsyncSceneLoad {
 public:
  virtual ~AsyncSceneLoad() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const = 0;  // 0.9 counts as a complete load
};

// Scenes by build index: 0 loading screen, 1 main screen, 2 "Scenes/StartMenu".
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  // Replaces the current scene (with its controller and pending callbacks) once the
  // running handler has returned.
  virtual void loadScene(const std::string& name) = 0;
  virtual std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex) = 0;
};

}  // namespace zentaro
