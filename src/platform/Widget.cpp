#include "platform/Widget.h"

#include <algorithm>

namespace zentaro {

namespace {
constexpr std::pair<WidgetKind, const char*> kKindNames[] = {
    {WidgetKind::Object, "object"}, {WidgetKind::Panel, "panel"},   {WidgetKind::Label, "label"},
    {WidgetKind::Image, "image"},   {WidgetKind::Slider, "slider"}, {WidgetKind::Button, "button"},
    {WidgetKind::Animator, "animator"},
};
}

const char* kindName(WidgetKind kind) {
  for (const auto& [k, n] : kKindNames)
    if (k == kind) return n;
  return "object";
}

bool parseKind(const std::string& text, WidgetKind& out) {
  for (const auto& [k, n] : kKindNames)
    if (text == n) {
      out = k;
      return true;
    }
  return false;
}

Widget::Widget(std::string id, WidgetKind kind, uint64_t* changeCounter)
    : id_(std::move(id)), name_(id_), kind_(kind), changeCounter_(changeCounter) {}

void Widget::addChild(Widget* child) {
  child->parent_ = this;
  children_.push_back(child);
}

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

void Widget::setValue(float v) {
  value_ = std::clamp(v, min_, max_);
  touch();
}

void Widget::setInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  touch();
}

void Widget::setBool(const std::string& name, bool v) {
  auto [it, inserted] = bools_.try_emplace(name, v);
  if (!inserted && it->second == v) return;
  it->second = v;
  touch();
}

bool Widget::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Widget::play(const std::string& state) {
  lastState_ = state;
  ++playCount_;
  touch();
}

}  // namespace zentaro
