/*
 * Turns a JSON style object into a WidgetStyle, refusing anything it does not recognise.
 * readWidgetStyle looks up each key in kStyleEntries and calls the reader found there, which
 * checks the JSON type before converting and returns false on a mismatch. The readers write into a
 * local style that reaches the caller only when all entries have passed. The role lookups and the
 * WidgetStyle queries stand beside them.
 */
#include "platform/WidgetStyle.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/StyleReader.h"

namespace zentaro {

namespace {

constexpr std::pair<RenderRole, const char*> kRoleNames[] = {
    {RenderRole::Alert, "alert"},       {RenderRole::Badge, "badge"},
    {RenderRole::Big, "big"},           {RenderRole::Body, "body"},
    {RenderRole::Button, "button"},     {RenderRole::Caption, "caption"},
    {RenderRole::Card, "card"},         {RenderRole::Close, "close"},
    {RenderRole::Countdown, "countdown"}, {RenderRole::Cover, "cover"},
    {RenderRole::Delta, "delta"},       {RenderRole::Dot, "dot"},
    {RenderRole::Fullscreen, "fullscreen"}, {RenderRole::Hand, "hand"},
    {RenderRole::Hint, "hint"},         {RenderRole::Icon, "icon"},
    {RenderRole::Nav, "nav"},           {RenderRole::Navbar, "navbar"},
    {RenderRole::NavCaption, "navcaption"}, {RenderRole::Primary, "primary"},
    {RenderRole::Section, "section"},   {RenderRole::Sheet, "sheet"},
    {RenderRole::Shield, "shield"},     {RenderRole::Slot, "slot"},
    {RenderRole::Snow, "snow"},         {RenderRole::Sparkle, "sparkle"},
    {RenderRole::Stat, "stat"},         {RenderRole::StatusBar, "statusbar"},
    {RenderRole::Subtitle, "subtitle"}, {RenderRole::Tab, "tab"},
    {RenderRole::Tile, "tile"},         {RenderRole::Title, "title"},
    {RenderRole::Window, "window"},
};

constexpr std::pair<Tone, const char*> kToneNames[] = {
    {Tone::Violet, "violet"}, {Tone::Accent, "accent"}, {Tone::Exp, "exp"},   {Tone::Food, "food"},
    {Tone::Hype, "hype"},     {Tone::Money, "money"},   {Tone::Gems, "gems"},
};

// Default has no row, so it is what remains when "align" is left out and cannot be written as a
// name.
constexpr std::pair<TextAlign, const char*> kAlignNames[] = {
    {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};

constexpr std::pair<StyleMotion, const char*> kMotionNames[] = {{StyleMotion::Float, "float"}};

// The table is taken by reference to an array, so its length N is deduced and a new row needs no
// count changed elsewhere.
template <class E, size_t N>
bool nameToValue(const std::pair<E, const char*> (&names)[N], const std::string& text, E& out) {
  for (const auto& [value, name] : names)
    if (text == name) {
      out = value;
      return true;
    }
  return false;
}

}  // namespace

const char* roleName(RenderRole role) {
  for (const auto& [r, n] : kRoleNames)
    if (r == role) return n;
  return "";
}

bool parseRole(const std::string& text, RenderRole& out) { return nameToValue(kRoleNames, text, out); }

// Compares the fields with their defaults, so a new field that affects drawing needs a test here
// too. decorative is not among them.
bool WidgetStyle::plain() const {
  return role == RenderRole::None && tone == Tone::None && align == TextAlign::Default &&
         motion == StyleMotion::None && size < 0 && sizeByLanguage.empty() && !bold && texts.empty() && !crop &&
         follows.empty() && mirrors.empty() && variantOf.empty() && variants.empty() && !blocksTaps;
}

// A language missing from the map falls back to size: with only {"en": 20} read, "ru" gets -1,
// which leaves the choice to the role.
int WidgetStyle::sizeFor(const std::string& language) const {
  if (auto it = sizeByLanguage.find(language); it != sizeByLanguage.end()) return it->second;
  return size;
}

namespace {

using Json = nlohmann::json;

bool readText(const Json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// The type test comes first because get<std::string>() throws on a value that is not a string;
// this way a number where a name belongs is an ordinary false.
template <class E, size_t N>
bool readName(const Json& v, const std::pair<E, const char*> (&names)[N], E& out) {
  return v.is_string() && nameToValue(names, v.get<std::string>(), out);
}

// {"en": VALUE, "ru": VALUE, ...}, each value read by `one`
template <class T, class ReadOne>
bool readByKey(const Json& v, std::map<std::string, T>& out, ReadOne one) {
  // items() would also walk an array, giving its indices as keys, so ["a", "b"] would be stored
  // under "0" and "1" without this test. An empty object passes and adds nothing.
  if (!v.is_object()) return false;
  for (const auto& [key, value] : v.items()) {
    T item{};
    // A bad value stops here with the earlier keys already in `out`; readWidgetStyle then drops
    // the whole style.
    if (!one(value, item)) return false;
    out[key] = std::move(item);
  }
  return true;
}

bool readSize(const Json& v, int& out) {
  if (!v.is_number()) return false;
  // Fractions are accepted and cut off: 14.7 becomes 14.
  out = v.get<int>();
  return true;
}

bool readCrop(const Json& v, std::optional<std::array<float, 4>>& out) {
  if (!v.is_array() || v.size() != 4) return false;
  // Collected apart, so `out` stays unset unless all four are numbers. Whole numbers count too, as
  // in [0, 0, 1, 0.5].
  std::array<float, 4> part{};
  for (size_t k = 0; k < 4; ++k) {
    if (!v[k].is_number()) return false;
    part[k] = v[k].get<float>();
  }
  out = part;
  return true;
}

bool readFlag(const Json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// Every entry a style may hold, each with how it is read: false when its value is not
// one it takes.
using EntryReader = bool (*)(const Json&, WidgetStyle&);
// The lambdas capture nothing, which lets them convert to the plain function pointers of
// EntryReader. A new style entry needs a row here, or readWidgetStyle rejects its key.
constexpr std::pair<const char*, EntryReader> kStyleEntries[] = {
    {"role", [](const Json& v, WidgetStyle& s) { return readName(v, kRoleNames, s.role); }},
    {"tone", [](const Json& v, WidgetStyle& s) { return readName(v, kToneNames, s.tone); }},
    {"align", [](const Json& v, WidgetStyle& s) { return readName(v, kAlignNames, s.align); }},
    {"motion", [](const Json& v, WidgetStyle& s) { return readName(v, kMotionNames, s.motion); }},
    {"size",
     [](const Json& v, WidgetStyle& s) {
       // The object form fills only sizeByLanguage and leaves size at -1; the number form does the
       // reverse.
       return v.is_object() ? readByKey(v, s.sizeByLanguage, readSize) : readSize(v, s.size);
     }},
    {"bold",
     [](const Json& v, WidgetStyle& s) {
       // readFlag needs a bool to write to and s.bold is an optional, so the flag goes through a
       // local. A written false is then stored as set, unlike a missing entry.
       bool b = false;
       if (!readFlag(v, b)) return false;
       s.bold = b;
       return true;
     }},
    {"blocksTaps", [](const Json& v, WidgetStyle& s) { return readFlag(v, s.blocksTaps); }},
    {"texts", [](const Json& v, WidgetStyle& s) { return readByKey(v, s.texts, readText); }},
    {"crop", [](const Json& v, WidgetStyle& s) { return readCrop(v, s.crop); }},
    {"follows", [](const Json& v, WidgetStyle& s) { return readText(v, s.follows); }},
    {"mirrors", [](const Json& v, WidgetStyle& s) { return readText(v, s.mirrors); }},
    {"variantOf", [](const Json& v, WidgetStyle& s) { return readText(v, s.variantOf); }},
    {"variants", [](const Json& v, WidgetStyle& s) { return readByKey(v, s.variants, readText); }},
};

}  // namespace

bool readWidgetStyle(const Json& style, WidgetStyle& out, std::string& error) {
  if (!style.is_object()) {
    error = "a \"style\" that is not an object";
    return false;
  }
  // Starts from the defaults, so entries the object leaves out do not keep what `out` held before.
  WidgetStyle s;
  for (const auto& [key, value] : style.items()) {
    EntryReader read = nullptr;
    for (const auto& [name, reader] : kStyleEntries)
      if (key == name) read = reader;
    // The first bad entry ends the reading, so `error` names one entry even if several are wrong.
    if (!read) {
      error = "an unknown style entry \"" + key + "\"";
      return false;
    }
    // For {"size": "big"} the message is: a style "size" it cannot use: "big".
    if (!read(value, s)) {
      error = "a style \"" + key + "\" it cannot use: " + value.dump();
      return false;
    }
  }
  // Replaces the whole of `out`, and only on success; after a failure it is as the caller passed
  // it. No reader sets decorative, so it comes out false and has to be set after this call.
  out = std::move(s);
  return true;
}

}  // namespace zentaro
