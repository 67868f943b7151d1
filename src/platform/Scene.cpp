/*
 * Turns scene files into a tree of widgets and answers lookups, draw-order walks and tap tests on
 * it. readSceneData() parses and expands a file, follows its includes and flattens nested widgets
 * into one list of specs; buildScene() then creates the widgets in list order. Parents are looked
 * up while building, so a parent must stand before its children in the list. A failure in the data
 * travels up as false, null or an empty optional, with the message in `error`.
 */
#include "platform/Scene.h"
#include "platform/SceneExpand.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace zentaro {

namespace {
// Raised before use, so the first scene gets serial 1. Being atomic, it gives scenes made on
// different threads different numbers.
std::atomic<uint64_t> sceneSerials{0};
}

Scene::Scene(std::string name) : name_(std::move(name)), serial_(++sceneSerials) {}

Widget* Scene::find(const std::string& id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// widgets_ owns the widget, while byId_ and roots_ hold plain pointers, which stay valid when the
// vector grows because each widget is allocated separately. A repeated id would silently point
// byId_ at the newer widget, so the caller has to check for that first.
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

// The scene owns a loose element but enters it in neither byId_ nor roots_, so find() does not
// know it and the draw-order walk does not start from it.
Widget& Scene::looseElement(const std::string& name) {
  loose_.push_back(std::make_unique<Widget>(name, WidgetKind::Object, &changes_));
  return *loose_.back();
}

// A widget is visited before its children, and each child's whole subtree before the next sibling,
// so what is drawn later lies on top.
void Scene::forEachInDrawOrder(const std::function<void(Widget&)>& fn) const {
  std::function<void(Widget*)> visit = [&](Widget* w) {
    fn(*w);
    for (Widget* c : w->children()) visit(c);
  };
  for (Widget* r : roots_) visit(r);
}

// A widget's rect is relative to its parent, so the offsets of all ancestors are added: x 5 inside
// a parent at 10 inside a root at 100 gives 115. Width and height stay as they are.
Rect Scene::absoluteRect(const Widget& w) const {
  Rect r = w.rect;
  for (const Widget* p = w.parent(); p; p = p->parent()) {
    r.x += p->rect.x;
    r.y += p->rect.y;
  }
  return r;
}

Widget* Scene::hitTest(float x, float y) const { return taps_.hit(roots_, widgets_.size(), changes_, x, y); }

namespace {

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open scene file " + path;
    return false;
  }
  // The last argument turns parse exceptions off: malformed JSON comes back as a discarded value,
  // which the next check catches.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = "scene file " + path + " is not a JSON object";
    return false;
  }
  return true;
}

// A missing key and a value of the wrong type both give the fallback without an error, unlike the
// style entries, where a wrong type fails the load.
float num(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string str(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

bool readStyleText(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// a name of a style value (a role, a tone, ...), read by its parse function
template <class E>
bool readStyleName(const nlohmann::json& v, bool (*parse)(const std::string&, E&), E& out) {
  return v.is_string() && parse(v.get<std::string>(), out);
}

// {"en": VALUE, "ru": VALUE, ...}, each value read by `one`
template <class T, class ReadOne>
bool readStyleMap(const nlohmann::json& v, std::map<std::string, T>& out, ReadOne one) {
  if (!v.is_object()) return false;
  for (const auto& [key, value] : v.items()) {
    T item{};
    // Items read before a bad one stay in `out`; readStyle() passes in a temporary style, which it
    // then drops.
    if (!one(value, item)) return false;
    out[key] = std::move(item);
  }
  return true;
}

bool readStyleSize(const nlohmann::json& v, int& out) {
  if (!v.is_number()) return false;
  out = v.get<int>();
  return true;
}

bool readStyleCrop(const nlohmann::json& v, std::optional<std::array<float, 4>>& out) {
  if (!v.is_array() || v.size() != 4) return false;
  // Filled apart from `out`, so a crop with a bad fourth number does not leave a half-read one
  // behind.
  std::array<float, 4> part{};
  for (size_t k = 0; k < 4; ++k) {
    if (!v[k].is_number()) return false;
    part[k] = v[k].get<float>();
  }
  out = part;
  return true;
}

bool readStyleFlag(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// Every entry a style may hold, each with how it is read: false when its value is not
// one it takes.
using StyleEntryReader = bool (*)(const nlohmann::json&, WidgetStyle&);
// readStyle() looks its keys up here and rejects those it does not find, so a new style entry
// needs a row in this table. The lambdas capture nothing, which lets them convert to plain
// function pointers.
constexpr std::pair<const char*, StyleEntryReader> kStyleEntries[] = {
    {"role", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleName(v, parseRole, s.role); }},
    {"tone", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleName(v, parseTone, s.tone); }},
    {"align", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleName(v, parseAlign, s.align); }},
    {"motion", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleName(v, parseMotion, s.motion); }},
    {"size",
     [](const nlohmann::json& v, WidgetStyle& s) {
       // A plain number such as 24 goes to s.size, while an object such as {"en": 24, "ru": 20}
       // fills sizeByLanguage and leaves s.size at its default.
       return v.is_object() ? readStyleMap(v, s.sizeByLanguage, readStyleSize) : readStyleSize(v, s.size);
     }},
    {"bold",
     [](const nlohmann::json& v, WidgetStyle& s) {
       bool b = false;
       if (!readStyleFlag(v, b)) return false;
       s.bold = b;
       return true;
     }},
    {"blocksTaps", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleFlag(v, s.blocksTaps); }},
    {"texts", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleMap(v, s.texts, readStyleText); }},
    {"crop", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleCrop(v, s.crop); }},
    {"follows", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleText(v, s.follows); }},
    {"mirrors", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleText(v, s.mirrors); }},
    {"variantOf", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleText(v, s.variantOf); }},
    {"variants", [](const nlohmann::json& v, WidgetStyle& s) { return readStyleMap(v, s.variants, readStyleText); }},
};

// A widget's style: false, with `error` saying which entry is wrong, for an entry the
// renderer does not know, a role or value it does not know, or a value of the wrong type.
bool readStyle(const nlohmann::json& style, WidgetStyle& out, std::string& error) {
  if (!style.is_object()) {
    error = "a \"style\" that is not an object";
    return false;
  }
  // Entries gather in a local style, so a failure leaves `out` untouched.
  WidgetStyle s;
  for (const auto& [key, value] : style.items()) {
    StyleEntryReader read = nullptr;
    for (const auto& [name, reader] : kStyleEntries)
      if (key == name) read = reader;
    if (!read) {
      error = "an unknown style entry \"" + key + "\"";
      return false;
    }
    if (!read(value, s)) {
      error = "a style \"" + key + "\" it cannot use: " + value.dump();
      return false;
    }
  }
  out = std::move(s);
  return true;
}

bool readSpec(const nlohmann::json& j, const std::string& parent, const std::string& file, WidgetSpec& w,
              std::string& error) {
  // flatten() must have checked that "id" exists and is text: operator[] on a const object has no
  // defined result for a missing key.
  w.id = j["id"];
  const std::string where = file + ": widget \"" + w.id + "\"";
  w.name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : w.id;
  // Nesting wins over a written "parent", which is read only when the widget is not nested. With
  // neither, the name stays empty and the widget becomes a root.
  w.parent = parent.empty() ? str(j, "parent") : parent;
  // A missing kind keeps the spec's default; only a kind that is present and not recognised is an
  // error.
  if (j.contains("kind") && (!j["kind"].is_string() || !parseKind(j["kind"], w.kind))) {
    error = where + " has an unknown kind";
    return false;
  }
  if (auto it = j.find("shown"); it != j.end() && it->is_boolean()) w.shown = *it;
  if (auto it = j.find("rect"); it != j.end() && it->is_array() && it->size() == 4) {
    const auto& r = *it;
    w.rect = Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
  w.text = str(j, "text");
  if (auto it = j.find("color"); it != j.end() && it->is_array() && it->size() == 4) {
    const auto& c = *it;
    w.color = Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
  }
  w.sprite = str(j, "sprite");
  w.min = num(j, "min", 0);
  w.max = num(j, "max", 1);
  w.value = num(j, "value", 0);
  if (auto it = j.find("interactable"); it != j.end() && it->is_boolean()) w.interactable = *it;
  if (auto it = j.find("onClick"); it != j.end()) {
    const auto& a = *it;
    // A plain string is short for an op without arguments.
    if (a.is_string()) {
      w.onClick.op = a;
    } else if (a.is_object() && a.contains("op") && a["op"].is_string()) {
      w.onClick.op = a["op"];
      // Arguments are kept as text: a string as it is, anything else in its JSON form, so 5
      // becomes "5" and true becomes "true".
      if (a.contains("args") && a["args"].is_array())
        for (const auto& arg : a["args"]) w.onClick.args.push_back(arg.is_string() ? arg.get<std::string>() : arg.dump());
    } else {
      error = where + " has an onClick without an \"op\"";
      return false;
    }
  }
  if (auto it = j.find("style"); it != j.end() && !readStyle(*it, w.style, error)) {
    error = where + " has " + error;
    return false;
  }
  // This has to follow readStyle(), which replaces the whole style and would wipe the flag.
  // Searching back from position 0 tests just the start of the id: "deco_star" matches,
  // "my_deco_star" does not.
  w.style.decorative = w.id.rfind("deco_", 0) == 0;
  return true;
}

bool flatten(const nlohmann::json& widget, const std::string& parent, const std::string& file,
             std::vector<WidgetSpec>& out, std::string& error) {
  if (!widget.is_object() || !widget.contains("id") || !widget["id"].is_string()) {
    error = file + ": a widget without a text \"id\"";
    return false;
  }
  WidgetSpec spec;
  if (!readSpec(widget, parent, file, spec, error)) return false;
  // Copied before the spec is moved away, since the children below still need it as their parent's
  // name.
  const std::string id = spec.id;
  // The widget goes in ahead of its children, which gives buildScene() the parents first.
  out.push_back(std::move(spec));
  if (widget.contains("children")) {
    if (!widget["children"].is_array()) {
      error = file + ": \"children\" of " + id + " is not an array";
      return false;
    }
    for (const auto& c : widget["children"])
      if (!flatten(c, id, file, out, error)) return false;
  }
  return true;
}

bool readInto(const std::string& path, SceneData& data, std::string& error, int depth) {
  // The first file has depth 0, so eight levels of includes pass and a ninth fails. This also ends
  // the recursion when a file includes itself.
  if (depth > 8) {
    error = "scene includes nest too deep at " + path;
    return false;
  }
  nlohmann::json doc;
  if (!readJsonFile(path, doc, error) || !expandSceneDocument(doc, path, error)) return false;
  // The first name found wins. A file is handled before its includes, so an included name counts
  // only when the including file gave none.
  if (data.name.empty() && doc.contains("scene") && doc["scene"].is_string()) data.name = doc["scene"];
  if (doc.contains("components") && doc["components"].is_array())
    for (const auto& c : doc["components"])
      if (c.is_string()) data.components.push_back(c);
  // Include paths are taken from the folder of the file that names them, not from the working
  // directory.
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
  // A file's own widgets are added after its included ones, so they can name an included widget as
  // their parent but not the other way round.
  if (doc.contains("widgets")) {
    for (const auto& w : doc["widgets"])
      if (!flatten(w, "", path, data.widgets, error)) return false;
  }
  return true;
}

}  // namespace

std::optional<SceneData> readSceneData(const std::string& path, std::string& error) {
  SceneData data;
  if (!readInto(path, data, error, 0)) return std::nullopt;
  return data;
}

std::unique_ptr<Scene> buildScene(const SceneData& data, std::string& error) {
  auto scene = std::make_unique<Scene>(data.name);
  for (const WidgetSpec& spec : data.widgets) {
    // Ids must be unique across the file and all it includes. On an error the partly built scene
    // is destroyed with its pointer.
    if (scene->find(spec.id)) {
      error = "scene " + data.name + ": widget id \"" + spec.id + "\" is used twice";
      return nullptr;
    }
    Widget* parent = nullptr;
    if (!spec.parent.empty()) {
      // Only widgets created so far can be found, so a widget cannot name itself or a later one,
      // and parent links cannot form a circle.
      parent = scene->find(spec.parent);
      if (!parent) {
        error = "scene " + data.name + ": widget \"" + spec.id + "\" names a parent that comes nowhere before it";
        return nullptr;
      }
    }
    Widget& w = scene->create(spec.id, spec.kind, parent);
    w.setName(spec.name);
    w.setShown(spec.shown);
    w.rect = spec.rect;
    w.setText(spec.text);
    // Without a colour in the spec, the widget keeps the one it was created with.
    if (spec.color) w.setColor(*spec.color);
    w.setSprite(spec.sprite);
    w.setMin(spec.min);
    w.setMax(spec.max);
    w.setValue(spec.value);
    w.setInteractable(spec.interactable);
    w.onClick = spec.onClick;
    w.style = spec.style;
  }
  return scene;
}

std::unique_ptr<Scene> loadScene(const std::string& path, std::string& error) {
  auto data = readSceneData(path, error);
  if (!data) return nullptr;
  return buildScene(*data, error);
}


}  // namespace zentaro
