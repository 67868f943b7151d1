#pragma once
// Looks up the widgets a component drives by id, once, and collects the ids the scene
// lacks, so a component's start names every missing widget in one message.
#include <array>
#include <cstddef>
#include <string>

#include "platform/Scene.h"

namespace zentaro {

class WidgetBinder {
 public:
  // `owner` names the component in the message ("" for the controller).
  WidgetBinder(const Scene& scene, std::string owner) : scene_(scene), owner_(std::move(owner)) {}

  Widget* find(const std::string& id) {
    Widget* w = scene_.find(id);
    if (!w) missing_ += (missing_.empty() ? "" : ", ") + id;
    return w;
  }
  void operator()(Widget*& slot, const std::string& id) { slot = find(id); }
  // slots[i] is the widget `base` followed by i + firstIndex ("Money1", "Money2", ...).
  template <std::size_t N>
  void array(std::array<Widget*, N>& slots, const std::string& base, int firstIndex = 0) {
    for (std::size_t i = 0; i < N; ++i) slots[i] = find(base + std::to_string(static_cast<int>(i) + firstIndex));
  }
  // "" when every widget was found.
  std::string error() const {
    if (missing_.empty()) return {};
    return "scene " + scene_.name() + " lacks widgets" + (owner_.empty() ? "" : " of " + owner_) + ": " + missing_;
  }

 private:
  const Scene& scene_;
  std::string owner_;
  std::string missing_;
};

}  // namespace zentaro
