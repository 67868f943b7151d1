#include "platform/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zentaro {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Widget* Scene::find(const std::string& id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

Widget& Scene::create(const std::string& id, WidgetKind kind, Widget* parent) {
  widgets_.push_back(std::make_unique<Widget>(id, kind, &changes_));
  Widget* w = widgets_.back().get();
  byId_[id] = w;
  if (parent)
    parent->addChild(w);
  else
    roots_.push_back(w);
  return *w;
}

Widget& Scene::looseElement(const std::string& name) {
  loose_.push_back(std::make_unique<Widget>(name, WidgetKind::Object, &changes_));
  return *loose_.back();
}

void Scene::forEachInDrawOrder(const std::function<void(Widget&)>& fn) const {
  std::function<void(Widget*)> visit = [&](Widget* w) {
    fn(*w);
    for (Widget* c : w->children()) visit(c);
  };
  for (Widget* r : roots_) visit(r);
}

Rect Scene::absoluteRect(const Widget& w) const {
  Rect r = w.rect;
  for (const Widget* p = w.parent(); p; p = p->parent()) {
    r.x += p->rect.x;
    r.y += p->rect.y;
  }
  return r;
}

Widget* Scene::hitTest(float x, float y) const {
  Widget* hit = nullptr;
  std::function<void(Widget*, float, float)> visit = [&](Widget* w, float ox, float oy) {
    if (!w->shown()) return;  // a hidden widget hides its whole subtree
    const float ax = ox + w->rect.x, ay = oy + w->rect.y;
    const bool takesTaps = !w->onClick.empty() || w->kind() == WidgetKind::Panel ||
                           (w->style.is_object() && w->style.value("blocksTaps", false));
    if (takesTaps && x >= ax && y >= ay && x < ax + w->rect.w && y < ay + w->rect.h) hit = w;
    for (Widget* c : w->children()) visit(c, ax, ay);
  };
  for (Widget* r : roots_) visit(r, 0, 0);
  return hit;
}

namespace {

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open scene file " + path;
    return false;
  }
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = "scene file " + path + " is not a JSON object";
    return false;
  }
  return true;
}

bool flatten(const nlohmann::json& widget, const std::string& parent, const std::string& file,
             std::vector<nlohmann::json>& out, std::string& error) {
  if (!widget.is_object() || !widget.contains("id") || !widget["id"].is_string()) {
    error = file + ": a widget without a text \"id\"";
    return false;
  }
  nlohmann::json w = widget;
  w.erase("children");
  if (!parent.empty()) w["parent"] = parent;
  out.push_back(w);
  if (widget.contains("children")) {
    if (!widget["children"].is_array()) {
      error = file + ": \"children\" of " + widget["id"].get<std::string>() + " is not an array";
      return false;
    }
    for (const auto& c : widget["children"])
      if (!flatten(c, widget["id"].get<std::string>(), file, out, error)) return false;
  }
  return true;
}

bool readInto(const std::string& path, SceneData& data, std::string& error, int depth) {
  if (depth > 8) {
    error = "scene includes nest too deep at " + path;
    return false;
  }
  nlohmann::json doc;
  if (!readJsonFile(path, doc, error)) return false;
  if (data.name.empty() && doc.contains("scene") && doc["scene"].is_string()) data.name = doc["scene"];
  if (doc.contains("components") && doc["components"].is_array())
    for (const auto& c : doc["components"])
      if (c.is_string()) data.components.push_back(c);
  const auto dir = std::filesystem::path(path).parent_path();
  if (doc.contains("include")) {
    for (const auto& inc : doc["include"]) {
      if (!inc.is_string()) {
        error = path + ": \"include\" holds a non-text entry";
        return false;
      }
      if (!readInto((dir / inc.get<std::string>()).string(), data, error, depth + 1)) return false;
    }
  }
  if (doc.contains("widgets")) {
    for (const auto& w : doc["widgets"])
      if (!flatten(w, "", path, data.widgets, error)) return false;
  }
  return true;
}

float num(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

std::optional<SceneData> readSceneData(const std::string& path, std::string& error) {
  SceneData data;
  if (!readInto(path, data, error, 0)) return std::nullopt;
  return data;
}

std::unique_ptr<Scene> buildScene(const SceneData& data, std::string& error) {
  auto scene = std::make_unique<Scene>(data.name);
  for (const auto& j : data.widgets) {
    const std::string id = j["id"];
    if (scene->find(id)) {
      error = "scene " + data.name + ": widget id \"" + id + "\" is used twice";
      return nullptr;
    }
    WidgetKind kind = WidgetKind::Object;
    if (j.contains("kind") && (!j["kind"].is_string() || !parseKind(j["kind"], kind))) {
      error = "scene " + data.name + ": widget \"" + id + "\" has an unknown kind";
      return nullptr;
    }
    Widget* parent = nullptr;
    if (j.contains("parent")) {
      parent = j["parent"].is_string() ? scene->find(j["parent"]) : nullptr;
      if (!parent) {
        error = "scene " + data.name + ": widget \"" + id + "\" names a parent that comes nowhere before it";
        return nullptr;
      }
    }
    Widget& w = scene->create(id, kind, parent);
    if (j.contains("name") && j["name"].is_string()) w.setName(j["name"]);
    if (j.contains("shown") && j["shown"].is_boolean()) w.setShown(j["shown"]);
    if (j.contains("rect") && j["rect"].is_array() && j["rect"].size() == 4) {
      const auto& r = j["rect"];
      w.rect = Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    if (j.contains("text") && j["text"].is_string()) w.setText(j["text"]);
    if (j.contains("color") && j["color"].is_array() && j["color"].size() == 4) {
      const auto& c = j["color"];
      w.setColor(Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
    }
    if (j.contains("sprite") && j["sprite"].is_string()) w.setSprite(j["sprite"]);
    w.setMin(num(j, "min", 0));
    w.setMax(num(j, "max", 1));
    w.setValue(num(j, "value", 0));
    if (j.contains("interactable") && j["interactable"].is_boolean()) w.setInteractable(j["interactable"]);
    if (j.contains("onClick")) {
      const auto& a = j["onClick"];
      if (a.is_string()) {
        w.onClick.op = a;
      } else if (a.is_object() && a.contains("op") && a["op"].is_string()) {
        w.onClick.op = a["op"];
        if (a.contains("args") && a["args"].is_array())
          for (const auto& arg : a["args"]) w.onClick.args.push_back(arg.is_string() ? arg.get<std::string>() : arg.dump());
      } else {
        error = "scene " + data.name + ": widget \"" + id + "\" has an onClick without an \"op\"";
        return nullptr;
      }
    }
    if (j.contains("style")) w.style = j["style"];
  }
  return scene;
}

std::unique_ptr<Scene> loadScene(const std::string& path, std::string& error) {
  auto data = readSceneData(path, error);
  if (!data) return nullptr;
  return buildScene(*data, error);
}

std::string assetDir() {
  if (const char* env = std::getenv("ZENTARO_ASSETS"); env && *env) return env;
  // an installed game: <prefix>/bin/zentaro next to <prefix>/share/zentaro
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    const auto installed = std::filesystem::path(buf).parent_path().parent_path() / "share" / "zentaro";
    if (std::filesystem::exists(installed / "scenes" / "main.json")) return installed.string();
  }
  return ZENTARO_ASSET_DIR;
}

std::string scenePath(const std::string& sceneFile) { return assetDir() + "/scenes/" + sceneFile; }

}  // namespace zentaro
