#include "app/GameHost.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <utility>

#include "core/ControllerUser.h"
#include "core/StartMenu.h"
#include "core/Vesk.h"
#include "platform/AssetDir.h"
#include "progression/SnowParticle.h"
#include "shell/Captions.h"
#include "shell/Lng.h"
#include "shell/NextScene.h"
#include "shell/Notices.h"
#include "shell/RewardedAds.h"
#include "shell/SettingsCard.h"
#include "shell/Statistics.h"
#include "shell/WelcomeBack.h"
#include "video/TimerVideo.h"

namespace zentaro {

namespace {

struct SceneEntry {
  int buildIndex;
  const char* file;     // assets/scenes/<file>.json
  const char* loadName; // the name a scene is loaded by
};
constexpr SceneEntry kScenes[] = {
    {0, "loading", "loading"},
    {1, "main", "main"},
    {2, "StartMenu", "Scenes/StartMenu"},
};

using Factory = std::function<std::unique_ptr<Component>(Scene&, Scheduler&, Services&)>;
template <class T>
Factory make() {
  return [](Scene& s, Scheduler& sch, Services& svc) { return std::make_unique<T>(s, sch, svc); };
}
const std::map<std::string, Factory>& factories() {
  static const std::map<std::string, Factory> f = {
      {"Vesk", make<Vesk>()},
      {"lng", make<lng>()},
      {"RewardedAds", make<RewardedAds>()},
      {"TimerVideo", make<TimerVideo>()},
      {"Captions", make<Captions>()},
      {"SnowParticle", make<SnowParticle>()},
      {"nextScene", make<nextScene>()},
      {"StartMenu", make<StartMenu>()},
      {"Statistics", make<Statistics>()},
      {"SettingsCard", make<SettingsCard>()},
      {"WelcomeBack", make<WelcomeBack>()},
      {"Notices", make<Notices>()},
  };
  return f;
}

}  // namespace

std::optional<std::string> sceneFileForIndex(int buildIndex) {
  for (const auto& s : kScenes)
    if (s.buildIndex == buildIndex) return s.file;
  return std::nullopt;
}

std::optional<std::string> sceneFileForName(const std::string& name) {
  for (const auto& s : kScenes)
    if (name == s.loadName || name == s.file) return s.file;
  return std::nullopt;
}

Component* SceneInstance::component(const std::string& typeName) const {
  for (const auto& c : components)
    if (typeName == c->typeName()) return c.get();
  return nullptr;
}

// A background load of a scene by build index, in stages across frames: read the scene
// data, build the widgets, load the sprites the widgets name (a few a frame), create the
// components; then, a frame after the load has reached 0.9 (so the loading screen draws
// its full bar once), the scene is activated.
class GameHost::AsyncLoad final : public AsyncSceneLoad {
 public:
  static constexpr float kRead = 0.2f, kBuilt = 0.4f, kSpritesLoaded = 0.8f, kReady = 0.9f;
  static constexpr size_t kSpritesPerFrame = 16;

  explicit AsyncLoad(std::string file) : file_(std::move(file)) {}
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }

  // Returns the instance once it is ready to be activated.
  std::unique_ptr<SceneInstance> step(GameHost& host) {
    std::string error;
    switch (stage_) {
      case Stage::Read:
        data_ = host.sceneData(file_, error);
        progress_ = kRead;
        stage_ = Stage::Build;
        break;
      case Stage::Build:
        if (data_) scene_ = buildScene(*data_, error);
        if (scene_) sprites_ = spriteUses(*scene_);
        progress_ = kBuilt;
        stage_ = Stage::Sprites;
        break;
      case Stage::Sprites:
        loadSprites(host.spritePreloader_ ? *host.spritePreloader_ : host.spriteFiles_);
        break;
      case Stage::Components:
        if (scene_) instance_ = host.instantiate(file_, std::move(scene_), data_->components);
        progress_ = kReady;
        stage_ = Stage::Ready;
        break;
      case Stage::Ready:
        stage_ = Stage::Done;  // activation waits for the next frame
        break;
      case Stage::Done:
        done_ = true;
        return std::move(instance_);
    }
    if (!error.empty()) {
      host.startupError_ = error;
      std::cerr << "zentaro: " << error << "\n";
    }
    return nullptr;
  }

 private:
  enum class Stage { Read, Build, Sprites, Components, Ready, Done };

  void loadSprites(SpritePreloader& preloader) {
    // at most kSpritesPerFrame a frame, in batches of one size, so each frame's step of the
    // bar is as large as the others (a last batch of one sprite would not move it)
    const size_t frames = (sprites_.size() + kSpritesPerFrame - 1) / kSpritesPerFrame;
    const size_t batch = frames ? (sprites_.size() + frames - 1) / frames : 1;
    const size_t end = std::min(sprites_.size(), nextSprite_ + batch);
    for (; nextSprite_ < end; ++nextSprite_) {
      const SpriteUse& use = sprites_[nextSprite_];
      // a missing picture leaves its widget blank; the scene still runs
      if (!preloader.preload(use)) std::cerr << "zentaro: cannot load the sprite " << use.name << "\n";
    }
    const float share = sprites_.empty() ? 1.0f : static_cast<float>(nextSprite_) / static_cast<float>(sprites_.size());
    progress_ = kBuilt + (kSpritesLoaded - kBuilt) * share;
    if (nextSprite_ >= sprites_.size()) stage_ = Stage::Components;
  }

  std::string file_;
  Stage stage_ = Stage::Read;
  float progress_ = 0;
  bool done_ = false;
  const SceneData* data_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::vector<SpriteUse> sprites_;
  size_t nextSprite_ = 0;
  std::unique_ptr<SceneInstance> instance_;
};

GameHost::GameHost(Platform& p)
    : services_{p.clock, p.store, p.music, p.effects, p.browser, *this, p.ads, p.seeds, p.settings, record_, clipboard_},
      spriteFiles_(assetDir() + "/sprites") {
  elementResolver_ = [this](const std::string& arg) -> Widget* {
    if (!current_) return nullptr;
    if (Widget* w = current_->scene->find(arg)) return w;
    return &current_->scene->looseElement(arg);
  };
}

GameHost::~GameHost() = default;

void GameHost::launch() {
  Vesk::resetClassValues();
  running_ = true;
  paused_ = false;
  platformScheduler_.setPaused(false);
  switchNow("loading");
}

void GameHost::quit() {
  if (!running_) return;
  if (!paused_) setPaused(true);
  current_.reset();
  loads_.clear();
  pendingSwitch_.reset();
  running_ = false;
}

void GameHost::setPaused(bool paused) {
  if (!running_ || paused == paused_) return;
  paused_ = paused;
  platformScheduler_.setPaused(paused);
  if (current_) {
    current_->scheduler.setPaused(paused);
    for (auto& c : current_->components) c->onPauseChanged(paused);
  }
}

std::unique_ptr<SceneInstance> GameHost::instantiate(const std::string& sceneFile, std::unique_ptr<Scene> scene,
                                                      const std::vector<std::string>& components) {
  auto inst = std::make_unique<SceneInstance>();
  inst->sceneFile = sceneFile;
  inst->scene = std::move(scene);
  inst->scheduler.advanceTo(gameTime_);
  for (const auto& type : components) {
    auto it = factories().find(type);
    if (it == factories().end()) {
      startupError_ = "scene " + sceneFile + " names an unknown component " + type;
      std::cerr << "zentaro: " << startupError_ << "\n";
      continue;
    }
    inst->components.push_back(it->second(*inst->scene, inst->scheduler, services_));
  }
  for (auto& c : inst->components) {
    const std::string error = c->bindWidgets();
    if (!error.empty()) {
      startupError_ = error;
      std::cerr << "zentaro: " << error << "\n";
    }
    // the controller's names stand alone; a component's are TYPE.NAME
    const std::string type = c->typeName();
    inst->registry.setPrefix(type == "Vesk" ? "" : type + ".");
    c->describe(inst->registry);
    if (auto* v = dynamic_cast<Vesk*>(c.get())) inst->vesk = v;
  }
  inst->registry.setPrefix("");
  for (auto& c : inst->components)
    if (auto* user = dynamic_cast<ControllerUser*>(c.get())) user->useController(inst->vesk);
  return inst;
}

void GameHost::activate(std::unique_ptr<SceneInstance> instance) {
  if (!instance || !startupError_.empty()) return;  // a scene that cannot run is never started
  current_ = std::move(instance);
  current_->scheduler.setPaused(paused_);
  // the controller takes its defaults and restores the save before any first frame
  if (current_->vesk) {
    current_->vesk->onCreated();
    current_->vesk->onRestore();
  }
  if (onSceneChanged) onSceneChanged(*current_);
}

void GameHost::switchNow(const std::string& sceneFile) {
  std::string error;
  auto data = sceneData(sceneFile, error);
  std::unique_ptr<Scene> scene = data ? buildScene(*data, error) : nullptr;
  if (!scene) {
    startupError_ = error;
    std::cerr << "zentaro: " << error << "\n";
    return;
  }
  loads_.clear();
  current_.reset();  // the old scene goes with its callbacks before the new one is built
  activate(instantiate(sceneFile, std::move(scene), data->components));
}

const SceneData* GameHost::sceneData(const std::string& sceneFile, std::string& error) {
  // Scene files do not change while the game runs: each is read from disk once a run of
  // the process, so a new game or a relaunch does not parse them again.
  static std::map<std::string, SceneData> cache;
  auto it = cache.find(sceneFile);
  if (it == cache.end()) {
    auto data = readSceneData(scenePath(sceneFile + ".json"), error);
    if (!data) return nullptr;
    it = cache.emplace(sceneFile, std::move(*data)).first;
  }
  return &it->second;
}

void GameHost::loadScene(const std::string& name) {
  if (auto file = sceneFileForName(name)) pendingSwitch_ = *file;
}

std::shared_ptr<AsyncSceneLoad> GameHost::loadSceneAsync(int buildIndex) {
  auto file = sceneFileForIndex(buildIndex);
  if (!file) return nullptr;
  auto load = std::make_shared<AsyncLoad>(*file);
  loads_.push_back(load);
  return load;
}

void GameHost::stepAsyncLoads() {
  // copy: activating a scene clears the list
  auto loads = loads_;
  for (auto& load : loads) {
    if (auto ready = load->step(*this)) {
      loads_.clear();
      activate(std::move(ready));
      return;
    }
  }
}

void GameHost::frame(int64_t gameTimeMicros) {
  if (!running_) return;
  if (launchAsked_) {
    launchAsked_ = false;
    if (const auto first = std::exchange(beforeAskedLaunch_, nullptr)) first();
    launch();  // (running, as a new run is)
  }
  if (pendingSwitch_) {
    const std::string file = *pendingSwitch_;
    pendingSwitch_.reset();
    switchNow(file);
  }
  if (!paused_) gameTime_ = std::max(gameTime_, gameTimeMicros);
  platformScheduler_.advanceTo(gameTime_);
  if (!current_) return;
  SceneInstance* inst = current_.get();
  inst->scheduler.advanceTo(gameTime_);
  if (current_.get() != inst || paused_) return;
  if (!inst->started) {
    inst->started = true;
    for (size_t i = 0; i < inst->components.size() && current_.get() == inst; ++i)
      inst->components[i]->onFirstFrame();
    return;
  }
  for (size_t i = 0; i < inst->components.size() && current_.get() == inst; ++i) inst->components[i]->onFrame();
  if (current_.get() == inst) stepAsyncLoads();
}

std::optional<int64_t> GameHost::nextDue() const {
  std::optional<int64_t> due = platformScheduler_.nextDue();
  if (current_) {
    if (auto d = current_->scheduler.nextDue(); d && (!due || *d < *due)) due = d;
  }
  return due;
}

bool GameHost::busy() const {
  if (pendingSwitch_ || !loads_.empty()) return true;
  if (!current_) return false;
  if (!current_->started) return true;
  return std::any_of(current_->components.begin(), current_->components.end(),
                     [](const auto& c) { return c->wantsEveryFrame(); });
}

ElementResolver GameHost::elementResolver() { return elementResolver_; }

namespace {

// Choosing a language or closing a panel changes nothing of the game a save holds.
bool countsAsPlay(const std::string& op) { return op.rfind("lng.", 0) != 0 && op != "close"; }

}  // namespace

const BoundAction* GameHost::bind(SceneInstance& inst, const Widget& widget) {
  const size_t widgets = inst.scene->all().size();
  if (auto it = inst.boundActions.find(&widget); it != inst.boundActions.end() && it->second.sceneWidgets == widgets)
    return &it->second;
  const Registry::Op* op = inst.registry.findOp(widget.onClick.op);
  if (!op) return nullptr;  // not kept: an operation may be named later
  BoundAction a;
  a.op = op;
  a.args = widget.onClick.args;
  for (auto& arg : a.args)
    if (arg == "self") arg = widget.id();
  for (const auto& arg : a.args) a.found.push_back(inst.scene->find(arg));
  a.sceneWidgets = widgets;
  a.countsAsPlay = countsAsPlay(widget.onClick.op);
  return &(inst.boundActions[&widget] = std::move(a));
}

std::string GameHost::runAction(Widget& widget) {
  if (!current_) return "the app is not running";
  if (widget.onClick.empty()) return widget.id() + " has no action";
  const BoundAction* a = bind(*current_, widget);
  if (!a) {
    if (countsAsPlay(widget.onClick.op)) ++actionsRun_;
    return "unknown operation: " + widget.onClick.op;
  }
  if (a->countsAsPlay) ++actionsRun_;
  return Registry::run(*a->op, widget.onClick.op, a->args, elementResolver_, &a->found);
}

}  // namespace zentaro
