/*
 * Holds the state changes of a widget and the tables that match enum values with the names scene
 * data uses. A setter stores its value and then calls touch(), which raises the counter shared
 * through changeCounter_ and keeps the new count as this widget's version. Several setters return
 * before that when the value is the same, so nothing counts as changed. Parsing leaves its result
 * in an out parameter and reports an unknown name by returning false.
 */
#include "platform/Widget.h"

#include <algorithm>
#include <utility>

namespace zentaro {

namespace {

constexpr std::pair<WidgetKind, const char*> kKindNames[] = {
    {WidgetKind::Object, "object"}, {WidgetKind::Panel, "panel"},   {WidgetKind::Label, "label"},
    {WidgetKind::Image, "image"},   {WidgetKind::Slider, "slider"}, {WidgetKind::Button, "button"},
    {WidgetKind::Animator, "animator"},
};

// None has no row, so roleName gives "" for it and parseRole accepts no text that yields it.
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

constexpr std::pair<TextAlign, const char*> kAlignNames[] = {
    {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};

constexpr std::pair<StyleMotion, const char*> kMotionNames[] = {{StyleMotion::Float, "float"}};

// Compares the whole text, case included: "Panel" does not match "panel". On a miss `out` keeps
// what it held, so callers must look at the result before using it.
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

const char* kindName(WidgetKind kind) {
  for (const auto& [k, n] : kKindNames)
    if (k == kind) return n;
  return "object";
}

bool parseKind(const std::string& text, WidgetKind& out) { return nameToValue(kKindNames, text, out); }

const char* roleName(RenderRole role) {
  for (const auto& [r, n] : kRoleNames)
    if (r == role) return n;
  return "";
}

bool parseRole(const std::string& text, RenderRole& out) { return nameToValue(kRoleNames, text, out); }
bool parseTone(const std::string& text, Tone& out) { return nameToValue(kToneNames, text, out); }
bool parseAlign(const std::string& text, TextAlign& out) { return nameToValue(kAlignNames, text, out); }
bool parseMotion(const std::string& text, StyleMotion& out) { return nameToValue(kMotionNames, text, out); }

// bold and crop are optionals, so these tests ask whether they are set: a style with bold set to
// false is not plain.
bool WidgetStyle::plain() const {
  return role == RenderRole::None && tone == Tone::None && align == TextAlign::Default &&
         motion == StyleMotion::None && size < 0 && sizeByLanguage.empty() && !bold && texts.empty() && !crop &&
         follows.empty() && mirrors.empty() && variantOf.empty() && variants.empty() && !blocksTaps;
}

// With sizes {"ru": 16} and size 20, "ru" gets 16 and "en" gets 20.
int WidgetStyle::sizeFor(const std::string& language) const {
  if (auto it = sizeByLanguage.find(language); it != sizeByLanguage.end()) return it->second;
  return size;
}

// name_ is copied from the member id_, not from the moved parameter, which works because id_ is
// declared before name_. The counter is kept as a pointer and must outlive the widget.
Widget::Widget(std::string id, WidgetKind kind, uint64_t* changeCounter)
    : id_(std::move(id)), name_(id_), kind_(kind), changeCounter_(changeCounter) {}

// Links both directions but does not touch(), so neither version moves. The child is not taken out
// of an earlier parent's list.
void Widget::addChild(Widget* child) {
  child->parent_ = this;
  children_.push_back(child);
}

// Only this widget's own flag and version change; its descendants keep theirs, and isVisible finds
// the effect by walking up the parents.
void Widget::setShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  touch();
}

bool Widget::isVisible() const {
  for (const Widget* w = this; w; w = w->parent_)
    if (!w->shown_) return false;
  return true;
}

void Widget::setText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  touch();
}

void Widget::setColor(const Color& color) {
  if (color_ == color) return;
  color_ = color;
  touch();
}

void Widget::setSprite(const std::string& sprite) {
  if (sprite_ == sprite) return;
  sprite_ = sprite;
  touch();
}

void Widget::setMin(float v) {
  min_ = v;
  // std::clamp needs min <= max, so the other bound is pushed along first. With the range 0 to 1
  // and value 0, setMin(5) makes all three 5.
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  touch();
}

void Widget::setMax(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  value_ = std::clamp(value_, min_, max_);
  touch();
}

// Counts as a change even when the clamped value equals the old one.
void Widget::setValue(float v) {
  value_ = std::clamp(v, min_, max_);
  touch();
}

void Widget::setLook(Look look) {
  if (look_ == look) return;
  look_ = look;
  touch();
}

void Widget::setInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  touch();
}

void Widget::setBool(const std::string& name, bool v) {
  auto [it, inserted] = bools_.try_emplace(name, v);
  // A name set for the first time counts as a change even when v is false, though getBool already
  // read it as false.
  if (!inserted && it->second == v) return;
  it->second = v;
  touch();
}

bool Widget::getBool(const std::string& name) const {
  // Uses find rather than [], so asking for an unset name adds no entry.
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// Playing the same state again still raises playCount_ and the version, which is how a repeat can
// be told from no play at all.
void Widget::play(const std::string& state) {
  lastState_ = state;
  ++playCount_;
  touch();
}

}  // namespace zentaro
