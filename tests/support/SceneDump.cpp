/*
 * Turns a scene file into text: a head line, then one JSON line for each widget. sceneDump builds
 * the scene for the widget fields, while the style entries come from a second reading of the same
 * files, joined to the widgets by id. Failures to read or build throw, so a caller never gets a
 * partial dump.
 */
#include "platform/AssetDir.h"
#include "support/SceneDump.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "platform/SceneExpand.h"

namespace zentaro::testing {

namespace {

using StyleById = std::map<std::string, nlohmann::json>;

nlohmann::json readSceneDocument(const std::filesystem::path& path) {
  std::ifstream in(path);
  // With exceptions off, malformed text gives a discarded value, so every failure is reported by
  // the one throw below, with the path.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  std::string error;
  if (doc.is_discarded() || !doc.is_object() || !expandSceneDocument(doc, path.string(), error))
    throw std::runtime_error("cannot read " + path.string() + " " + error);
  return doc;
}

void collectWidgetStyles(const nlohmann::json& widget, StyleById& out) {
  if (!widget.is_object() || !widget.contains("id")) return;
  if (auto it = widget.find("style"); it != widget.end()) out[widget["id"].get<std::string>()] = *it;
  if (auto it = widget.find("children"); it != widget.end())
    for (const auto& child : *it) collectWidgetStyles(child, out);
}

// The style entries as the loader receives them (the files expanded as the loader
// expands them), so the dump does not depend on how the loader keeps a style.
void collectFileStyles(const std::filesystem::path& path, StyleById& out) {
  const auto doc = readSceneDocument(path);
  // Included files are collected first, so when an id appears in both, the including file's style
  // overwrites the included one. Include paths are relative to the file that names them.
  for (const auto& inc : doc.value("include", nlohmann::json::array()))
    collectFileStyles(path.parent_path() / inc.get<std::string>(), out);
  for (const auto& w : doc.value("widgets", nlohmann::json::array())) collectWidgetStyles(w, out);
}

// ordered_json keeps the fields in the order they are assigned here; reordering them changes every
// line of the dump. A style was parsed as plain json, which sorts its keys, so their order in the
// file does not show.
nlohmann::ordered_json widgetLine(const Widget& w, const StyleById& styles) {
  nlohmann::ordered_json line;
  line["id"] = w.id();
  line["name"] = w.name();
  line["kind"] = kindName(w.kind());
  line["parent"] = w.parent() ? w.parent()->id() : "";
  line["shown"] = w.shown();
  line["rect"] = {w.rect.x, w.rect.y, w.rect.w, w.rect.h};
  line["text"] = w.text();
  line["color"] = {w.color().r, w.color().g, w.color().b, w.color().a};
  line["sprite"] = w.sprite();
  line["slider"] = {w.min(), w.max(), w.value()};
  line["interactable"] = w.interactable();
  line["onClick"] = {w.onClick.op, w.onClick.args};
  auto style = styles.find(w.id());
  line["style"] = style == styles.end() ? nlohmann::ordered_json::object() : nlohmann::ordered_json(style->second);
  return line;
}

}  // namespace

std::string sceneDump(const std::string& sceneFile) {
  std::string error;
  auto data = readSceneData(scenePath(sceneFile), error);
  // Both steps report through the same error string, so a null scene covers unreadable data as
  // well as a failed build.
  auto scene = data ? buildScene(*data, error) : nullptr;
  if (!scene) throw std::runtime_error(sceneFile + ": " + error);
  StyleById styles;
  collectFileStyles(scenePath(sceneFile), styles);

  nlohmann::ordered_json head;
  head["scene"] = data->name;
  head["file"] = sceneFile;
  head["components"] = data->components;
  head["widgets"] = scene->all().size();
  std::string out = head.dump() + "\n";
  scene->forEachInDrawOrder([&](Widget& w) { out += widgetLine(w, styles).dump() + "\n"; });
  return out;
}

std::string allScenesDump() {
  std::string out;
  for (const char* file : {"loading.json", "main.json", "StartMenu.json"}) out += sceneDump(file);
  return out;
}

}  // namespace zentaro::testing
