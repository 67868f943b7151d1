/*
 * Rewrites a scene document in place into the plain form the scene loader reads. One SceneExpander
 * first moves the defaults, templates and tables into its members, then rebuilds the widget list.
 * expandList sends each entry to expandRepeat or expandWidget, which call it again for nested
 * lists and pass down the enclosing copy's RepeatRow, null outside a repeat. A widget passes its
 * condition, placeholders, id check, children and role defaults in that order; a repeat shifts its
 * finished copies last. Errors are thrown and become text in expandSceneDocument.
 */
#include "platform/SceneExpand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

namespace zentaro {

// A named namespace rather than an unnamed one: the unity build puts this file beside
// others that call another JSON type `json`.
namespace scene_expand {

using nlohmann::json;

// Thrown by fail() with the whole message ready; it has no std::exception base, so it needs its
// own catch clause.
struct SceneDataFault {
  std::string text;
};

// One copy of a repeat: its name and row for messages, and the values "{VAR}" reads.
struct RepeatRow {
  std::string name;
  // The number the index placeholder shows, "from" plus the copy's position, not a count from
  // zero.
  int row = 0;
  std::map<std::string, json> values;
};

// Applies to each repeat node by itself; nested repeats multiply.
constexpr int kMostCopies = 1000;

// Accepts "i" or "_x2", but not "2x", "a b" or an empty text. The casts matter because the
// character tests are undefined for negative char values.
bool isPlaceholderName(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (const char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

class SceneExpander {
 public:
  explicit SceneExpander(std::string path) : path_(std::move(path)) {}

  // The three lookup sections must be read before "widgets", since expansion draws on them. Each
  // is erased once read, so the loader never meets these keys. A "widgets" entry that is not an
  // array stays untouched.
  void run(json& doc) {
    if (auto it = doc.find("defaults"); it != doc.end()) {
      if (it->is_array())
        for (const auto& entry : *it) readDefaults(entry);
      else
        readDefaults(*it);
      doc.erase(it);
    }
    if (auto it = doc.find("templates"); it != doc.end()) {
      if (!it->is_object()) fail("\"templates\" is not an object of widget lists");
      templates_ = *it;
      doc.erase(it);
    }
    if (auto it = doc.find("tables"); it != doc.end()) {
      if (!it->is_object()) fail("\"tables\" is not an object of row lists");
      tables_ = *it;
      doc.erase(it);
    }
    if (auto it = doc.find("widgets"); it != doc.end() && it->is_array()) *it = expandList(*it, nullptr);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw SceneDataFault{path_ + ": " + what}; }
  // With "from" 5, a fault in the second copy is reported as row 6.
  [[noreturn]] void fail(const RepeatRow& at, const std::string& what) const {
    fail("repeat \"" + at.name + "\" (row " + std::to_string(at.row) + "): " + what);
  }

  // --- defaults --------------------------------------------------------------------

  void readDefaults(const json& entry) {
    if (entry.is_string()) {
      const auto file = std::filesystem::path(path_).parent_path() / entry.get<std::string>();
      std::ifstream in(file);
      // A file that cannot be opened gives a null value and bad JSON a discarded one, so both end
      // in the same message below instead of an exception.
      json look = in ? json::parse(in, nullptr, false) : json();
      if (look.is_discarded() || !look.is_object()) fail("the defaults file " + file.string() + " cannot be read");
      mergeDefaults(look, file.string());
    } else if (entry.is_object()) {
      mergeDefaults(entry, "\"defaults\"");
    } else {
      fail("\"defaults\" names neither a file nor an object");
    }
  }

  // Later entries win over earlier ones. Colours are replaced by name and role defaults key by
  // key, but "style" counts as one key: a later style for a role replaces the earlier style whole,
  // it is not merged into it.
  void mergeDefaults(const json& look, const std::string& from) {
    for (const auto& [key, value] : look.items()) {
      if (key != "colors" && key != "roles") fail(from + " has an unknown entry \"" + key + "\"");
      if (!value.is_object()) fail(from + ": \"" + key + "\" is not an object");
    }
    const json colors = look.value("colors", json::object());
    const json roles = look.value("roles", json::object());
    for (const auto& [name, color] : colors.items()) {
      if (!color.is_array() || color.size() != 4) fail(from + ": colour \"" + name + "\" is not [r, g, b, a]");
      colors_[name] = color;
    }
    for (const auto& [role, keys] : roles.items()) {
      if (!keys.is_object()) fail(from + ": the defaults of role \"" + role + "\" are not an object");
      for (const auto& [key, value] : keys.items()) {
        // applyDefaults walks the style entry by entry, so it has to be an object here.
        if (key == "style" && !value.is_object()) fail(from + ": the style of role \"" + role + "\" is not an object");
        roles_[role][key] = value;
      }
    }
  }

  // What the widget's role gives and the widget does not, and its colour by name.
  void applyDefaults(json& widget) const {
    // Without a style object that names its role as text, a widget gets no role defaults, though
    // its colour name is still resolved below.
    const json* style = widget.contains("style") && widget["style"].is_object() ? &widget["style"] : nullptr;
    if (style && style->contains("role") && (*style)["role"].is_string()) {
      if (auto role = roles_.find((*style)["role"].get<std::string>()); role != roles_.end()) {
        for (const auto& [key, value] : role->items()) {
          if (key != "style") {
            if (!widget.contains(key)) widget[key] = value;
            continue;
          }
          // The style is filled entry by entry: a role style {"size": 20, "bold": true} on a
          // widget with {"size": 12} adds only "bold".
          for (const auto& [entry, entryValue] : value.items())
            if (!widget["style"].contains(entry)) widget["style"][entry] = entryValue;
        }
      }
    }
    // Runs after the role defaults, so a role may give its colour by name too.
    if (auto it = widget.find("color"); it != widget.end() && it->is_string()) {
      auto named = colors_.find(it->get<std::string>());
      if (named == colors_.end())
        fail("widget \"" + widget.value("id", std::string{}) + "\" names an unknown colour \"" +
             it->get<std::string>() + "\"");
      *it = *named;
    }
  }

  // --- widget lists and repeats ----------------------------------------------------

  json expandList(const json& list, const RepeatRow* at) {
    json out = json::array();
    for (const auto& item : list) {
      if (item.is_object() && item.contains("repeat"))
        expandRepeat(item, at, out);
      else
        expandWidget(item, at, out);
    }
    return out;
  }

  void expandWidget(const json& source, const RepeatRow* at, json& out) {
    if (!source.is_object()) {
      out.push_back(source);  // the loader names what is wrong with it
      return;
    }
    json widget = json::object();
    if (auto cond = source.find("if"); cond != source.end()) {
      if (!at) fail("widget \"" + source.value("id", std::string{}) + "\" has an \"if\" outside a repeat");
      // A widget dropped here never claims its id, so two variants under "big" and "!big" can
      // share one id within a copy.
      if (!holds(*cond, *at)) return;
    }
    for (const auto& [key, value] : source.items()) {
      // Children are left out here because expandList substitutes them itself; doing it now would
      // look up the index of an inner repeat before that repeat has defined it.
      if (key == "if" || key == "children") continue;
      // Outside a repeat, braces are plain text and stay as written.
      widget[key] = at ? substitute(value, *at) : value;
    }
    // The id is checked after substitution, in the form the loader will see.
    if (widget.contains("id") && widget["id"].is_string()) claimId(widget["id"], at);
    if (auto kids = source.find("children"); kids != source.end())
      widget["children"] = kids->is_array() ? expandList(*kids, at) : *kids;
    applyDefaults(widget);
    out.push_back(std::move(widget));
  }

  // With "open" true, "open" holds and "!open" does not. A missing or non-boolean value is an
  // error rather than false, so a misspelt name does not silently drop widgets. The index is a
  // text and cannot serve as a condition.
  bool holds(const json& cond, const RepeatRow& at) const {
    std::string name = cond.is_string() ? cond.get<std::string>() : std::string{};
    const bool negate = !name.empty() && name[0] == '!';
    if (negate) name.erase(0, 1);
    auto value = at.values.find(name);
    if (value == at.values.end()) fail(at, "\"if\" names {" + name + "}, which the row does not give");
    if (!value->second.is_boolean()) fail(at, "\"if\" needs " + name + " to be true or false");
    return value->second.get<bool>() != negate;
  }

  // Checks the whole node before making the first copy. The node's own entries are read as
  // written, without substitution, so an inner repeat cannot take its "count" from an outer
  // placeholder.
  void expandRepeat(const json& node, const RepeatRow* outer, json& out) {
    if (!node["repeat"].is_string()) fail("a repeat node whose \"repeat\" is not its name");
    const std::string name = node["repeat"];
    const std::string where = "repeat \"" + name + "\"";
    static const char* const kKeys[] = {"repeat", "count", "from", "index", "step",
                                        "columns", "each", "rows", "widgets"};
    // Stops misspelt keys, and also an "if" placed on the repeat node itself.
    for (const auto& [key, value] : node.items())
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        fail(where + " has an unknown entry \"" + key + "\"");

    const std::string countRule = ": \"count\" must be a whole number from 1 to " + std::to_string(kMostCopies);
    if (!node.contains("count") || !node["count"].is_number_integer()) fail(where + countRule);
    // Read as 64 bits so the range is checked before the value is narrowed to int.
    const int64_t count = node["count"].get<int64_t>();
    if (count < 1 || count > kMostCopies) fail(where + countRule);
    const int first = wholeNumber(node, "from", 0, where);
    const int columns = wholeNumber(node, "columns", 0, where);
    // Zero stands for "no columns" from here on, so a written 0 is refused.
    if (node.contains("columns") && columns < 1) fail(where + ": \"columns\" must be a whole number above 0");
    const std::string index = node.value("index", std::string("i"));
    if (!isPlaceholderName(index)) fail(where + ": \"index\" is not a name");
    const json step = node.value("step", json::array({0, 0}));
    if (!isPoint(step)) fail(where + ": \"step\" is not [dx, dy]");
    const json each = node.value("each", json::object());
    if (!each.is_object()) fail(where + ": \"each\" is not an object");
    // Both references point into the node, the tables or the templates, none of which change while
    // copies are being made.
    const json& rows = rowsOf(node, where);
    if (!rows.is_array() || (node.contains("rows") && rows.size() != static_cast<size_t>(count)))
      fail(where + ": \"rows\" must hold one entry per copy (" + std::to_string(count) + ")");
    const json& widgets = templateOf(node, where);

    for (int k = 0; k < static_cast<int>(count); ++k) {
      // Values are layered and later ones win: the outer copy's, then "each", then the row, then
      // the index. An inner repeat that also uses "i" hides the outer "i" in its own copies.
      RepeatRow at{name, first + k, outer ? outer->values : std::map<std::string, json>{}};
      for (const auto& [key, value] : each.items()) at.values[key] = value;
      json offset = json::array({0, 0});
      // Empty only when the node has no "rows": count is at least 1 and given rows must match it
      // in number.
      if (!rows.empty()) {
        const json& entry = rows[static_cast<size_t>(k)];
        if (!entry.is_object()) fail(at, "the row is not an object");
        for (const auto& [key, value] : entry.items()) {
          // The offset is kept apart from the values, so "{offset}" is not defined by it.
          if (key == "offset") offset = value;
          else at.values[key] = value;
        }
        if (!isPoint(offset)) fail(at, "\"offset\" is not [dx, dy]");
      }
      at.values[index] = std::to_string(first + k);  // ids, names and arguments are texts
      const int col = columns ? k % columns : k;
      const int line = columns ? k / columns : k;
      const json dx = plus(times(step[0], col), offset[0]);
      const json dy = plus(times(step[1], line), offset[1]);
      json copy = expandList(widgets, &at);
      // Only the outermost widgets move, since the rectangles of children are relative to their
      // parent. Widgets from a repeat directly inside this one already carry its shift and get
      // this one added.
      for (auto& w : copy) moveBy(w, dx, dy, at);
      for (auto& w : copy) out.push_back(std::move(w));
    }
  }

  const json& rowsOf(const json& node, const std::string& where) const {
    // Static because the caller keeps a reference to it after the return.
    static const json kNoRows = json::array();
    auto it = node.find("rows");
    if (it == node.end()) return kNoRows;
    if (!it->is_string()) return *it;
    auto table = tables_.find(it->get<std::string>());
    if (table == tables_.end()) fail(where + " names no table \"" + it->get<std::string>() + "\"");
    return *table;
  }

  const json& templateOf(const json& node, const std::string& where) const {
    auto it = node.find("widgets");
    if (it == node.end()) fail(where + " has no \"widgets\"");
    if (it->is_array()) return *it;
    if (it->is_string()) {
      auto named = templates_.find(it->get<std::string>());
      if (named == templates_.end() || !named->is_array())
        fail(where + " names no template \"" + it->get<std::string>() + "\"");
      return *named;
    }
    // fail never returns, so this path needs no value.
    fail(where + ": \"widgets\" is neither a list nor a template name");
  }

  // The upper limit keeps the result, and the sum of "from" and a copy number, well inside an int.
  int wholeNumber(const json& node, const char* key, int fallback, const std::string& where) const {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1000000)
      fail(where + ": \"" + key + "\" must be a whole number from 0 up");
    return static_cast<int>(it->get<int64_t>());
  }

  static bool isPoint(const json& p) { return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number(); }

  // Whole numbers stay whole, so the expanded data reads as it was written.
  static json times(const json& n, int k) {
    if (n.is_number_integer()) return n.get<int64_t>() * k;
    return n.get<double>() * k;
  }
  static json plus(const json& a, const json& b) {
    if (a.is_number_integer() && b.is_number_integer()) return a.get<int64_t>() + b.get<int64_t>();
    return a.get<double>() + b.get<double>();
  }
  static bool isZero(const json& n) { return n.is_number_integer() ? n.get<int64_t>() == 0 : n.get<double>() == 0; }

  void moveBy(json& widget, const json& dx, const json& dy, const RepeatRow& at) const {
    // A copy that does not move needs no rectangle, as with copy 0 of a stepped repeat that has no
    // offset. Copies that do move must have one, their own or from the role defaults.
    if (isZero(dx) && isZero(dy)) return;
    // Left for the loader to report, as in expandWidget.
    if (!widget.is_object()) return;
    auto rect = widget.find("rect");
    if (rect == widget.end() || !rect->is_array() || rect->size() != 4 || !(*rect)[0].is_number() ||
        !(*rect)[1].is_number())
      fail(at, "widget \"" + widget.value("id", std::string{}) + "\" has no rectangle to move by the step");
    (*rect)[0] = plus((*rect)[0], dx);
    (*rect)[1] = plus((*rect)[1], dy);
  }

  // Records who made an id first. Two hand-written widgets with the same id pass, but any clash
  // that involves a repeat stops here, where the repeat can still be named.
  void claimId(const std::string& id, const RepeatRow* at) {
    const std::string maker = at ? at->name : "";
    auto [it, fresh] = ids_.emplace(id, maker);
    if (fresh || (maker.empty() && it->second.empty())) return;  // two written ids: the loader says so
    if (maker.empty()) fail("widget \"" + id + "\" has an id that repeat \"" + it->second + "\" makes");
    // Typical of an id without the index in it, or of an inner repeat whose ids leave out the
    // outer index.
    if (it->second == maker) fail(*at, "makes the id \"" + id + "\" twice");
    fail(*at, "makes the id \"" + id + "\", which " +
                  (it->second.empty() ? std::string("a widget of the file") : "repeat \"" + it->second + "\"") +
                  " already has");
  }

  // --- placeholders ----------------------------------------------------------------

  json substitute(const json& value, const RepeatRow& at) const {
    if (value.is_string()) return substituteText(value.get<std::string>(), at);
    if (value.is_array() || value.is_object()) {
      json out = value;
      for (auto& item : out) item = substitute(item, at);
      return out;
    }
    return value;
  }

  const json& lookUp(const std::string& name, const RepeatRow& at) const {
    auto it = at.values.find(name);
    if (it == at.values.end()) fail(at, "no value for {" + name + "}");
    return it->second;
  }

  json substituteText(const std::string& text, const RepeatRow& at) const {
    // A text that is one whole placeholder keeps the value's type, so "{w}" with 40 becomes the
    // number 40. "{a}{b}" also starts and ends with braces, but "a}{b" is not a name, so it is put
    // together piece by piece below.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}' && isPlaceholderName(text.substr(1, text.size() - 2)))
      return lookUp(text.substr(1, text.size() - 2), at);
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
      const size_t open = text.find('{', pos);
      const size_t close = open == std::string::npos ? open : text.find('}', open);
      // With no complete pair of braces left, the rest is copied as it stands.
      if (close == std::string::npos) {
        out += text.substr(pos);
        break;
      }
      const std::string name = text.substr(open + 1, close - open - 1);
      out += text.substr(pos, open - pos);
      // Only the brace is copied and the scan goes on right behind it, so a placeholder further in
      // is still found: with i = 4, "{x {i}}" becomes "{x 4}".
      if (!isPlaceholderName(name)) {
        out += '{';
        pos = open + 1;
        continue;
      }
      const json& value = lookUp(name, at);
      // The inserted value is not scanned again, so braces inside it stay text.
      if (value.is_string()) out += value.get<std::string>();
      else if (value.is_number()) out += value.dump();
      else fail(at, "{" + name + "} in \"" + text + "\" is neither a text nor a number");
      pos = close + 1;
    }
    return out;
  }

  // Starts every message and is the base for relative defaults files.
  std::string path_;
  json colors_ = json::object();
  // Role, then key, to the default value; "style" holds an object.
  json roles_ = json::object();
  json templates_ = json::object();
  json tables_ = json::object();
  std::map<std::string, std::string> ids_;  // id -> the repeat that made it ("" when written out)
};

}  // namespace scene_expand

// On false, error holds the message and doc may already have lost some of its sections, so it
// should not be loaded.
bool expandSceneDocument(nlohmann::json& doc, const std::string& path, std::string& error) {
  try {
    scene_expand::SceneExpander(path).run(doc);
    return true;
  } catch (const scene_expand::SceneDataFault& fault) {
    // Faults found by the expander already carry the path; the JSON library's own exceptions get
    // it added below.
    error = fault.text;
  } catch (const nlohmann::json::exception& e) {
    error = path + ": " + e.what();
  }
  return false;
}

}  // namespace zentaro
