#pragma once
// The runtime host shared by the window and the headless console: it owns the current
// scene with its scheduler and components, drives frames and game time, pauses and
// resumes, and loads scenes (by name at once, by build index in steps across frames).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Component.h"
#include "core/Reflection.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/SpritePreloader.h"

namespace zentaro {

class Vesk;

// A control's action as a tap runs it, looked up once in its scene: the operation, and
// its arguments with "self" named and the widgets they name found.
struct BoundAction {
  const Registry::Op* op = nullptr;
  std::vector<std::string> args;
  std::vector<Widget*> found;   // the widget each argument names, nullptr for none
  size_t sceneWidgets = 0;      // the scene's widget count when bound: a grown tree binds again
  bool countsAsPlay = false;    // can change the game (not a language choice, not a close)
};

// One loaded scene: its widgets, its named callbacks and its components.
struct SceneInstance {
  std::string sceneFile;  // "loading", "main", "StartMenu"
  std::unique_ptr<Scene> scene;
  Scheduler scheduler;
  std::vector<std::unique_ptr<Component>> components;
  Registry registry;
  // Each control's action, bound at its first tap (a control's action is scene data:
  // it does not change while the scene lives).
  std::unordered_map<const Widget*, BoundAction> boundActions;
  bool started = false;  // the first frame has run
  Vesk* vesk = nullptr;

  Component* component(const std::string& typeName) const;
};

// The platform pieces a run uses. The host reaches the game's services through these.
struct Platform {
  Clock& clock;
  KeyValueStore& store;
  AudioSource& music;
  AudioSource& effects;
  Browser& browser;
  RewardedVideoService& ads;
  SeedSource& seeds;
  const Settings& settings;
};

class GameHost final : public SceneLoader {
 public:
  explicit GameHost(Platform& platform);
  ~GameHost() override;

  // A new run of the app: class-wide values back to their defaults, the loading screen.
  void launch();
  // The app closes: paused (so saved), then the scene is gone.
  void quit();
  bool running() const { return running_; }

  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // One frame at the given game time (which does not move while paused).
  void frame(int64_t gameTimeMicros);
  int64_t gameTime() const { return gameTime_; }

  // The earliest game time at which a scheduled call is due (scene or platform).
  std::optional<int64_t> nextDue() const;
  // True while frames must not be skipped: a load in progress, a pending scene switch,
  // or a component whose per-frame work moves on its own.
  bool busy() const;

  SceneInstance* current() { return current_.get(); }
  const SceneInstance* current() const { return current_.get(); }
  // Platform-level callbacks (the built-in ad service's timers): survive scene changes.
  Scheduler& platformScheduler() { return platformScheduler_; }
  Services& services() { return services_; }
  // The player's settings and figures (the runtime loads them and sets their `persist`)
  // and the clipboard (the window connects it to the desktop's).
  PlayerRecord& record() { return record_; }
  Clipboard& clipboard() { return clipboard_; }

  // The last start-up error (a scene that lacks a widget the logic needs), or empty.
  const std::string& startupError() const { return startupError_; }

  // Runs a control's action as a tap would: "self" in its arguments is the widget. The
  // action is looked up by name at the control's first tap in a scene, then reused.
  std::string runAction(Widget& widget);
  // How many actions the player has run in this process that can change the game (not
  // a language choice or a panel closed).
  int64_t actionsRun() const { return actionsRun_; }
  // A new run of the app at the next frame, from what the store then holds (a save that
  // could be opened only now); safe to ask for from inside the game's own calls.
  // `first` runs right before that launch.
  void launchAtNextFrame(std::function<void()> first = {}) {
    beforeAskedLaunch_ = std::move(first);
    launchAsked_ = true;
  }
  ElementResolver elementResolver();

  // SceneLoader
  void loadScene(const std::string& name) override;
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex) override;

  // Called after each scene becomes current (the window resets its view).
  std::function<void(SceneInstance&)> onSceneChanged;
  // Who loads the sprites of a scene loaded in the background (the window's renderer);
  // nullptr: the sprite files are only found.
  void useSpritePreloader(SpritePreloader* preloader) { spritePreloader_ = preloader; }

 private:
  class AsyncLoad;
  std::unique_ptr<SceneInstance> instantiate(const std::string& sceneFile, std::unique_ptr<Scene> scene,
                                             const std::vector<std::string>& components);
  void activate(std::unique_ptr<SceneInstance> instance);
  void switchNow(const std::string& sceneFile);
  void stepAsyncLoads();
  const SceneData* sceneData(const std::string& sceneFile, std::string& error);
  const BoundAction* bind(SceneInstance& inst, const Widget& widget);

  PlayerRecord record_;
  Clipboard clipboard_;
  Services services_;
  std::unique_ptr<SceneInstance> current_;
  ElementResolver elementResolver_;  // the current scene's widget by id, or a loose element
  std::vector<std::shared_ptr<AsyncLoad>> loads_;
  std::optional<std::string> pendingSwitch_;
  Scheduler platformScheduler_;
  SpriteFileCheck spriteFiles_;
  SpritePreloader* spritePreloader_ = nullptr;
  int64_t gameTime_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool launchAsked_ = false;
  std::function<void()> beforeAskedLaunch_;  // runs right before that launch
  int64_t actionsRun_ = 0;
  std::string startupError_;
};

// Scene files by build index and by name.
std::optional<std::string> sceneFileForIndex(int buildIndex);
std::optional<std::string> sceneFileForName(const std::string& name);

}  // namespace zentaro
