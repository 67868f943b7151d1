#pragma once
// The script-component base: what the runtime calls on each component of a scene.
#include <string>

namespace zentaro {

class Registry;

class Component {
 public:
  virtual ~Component() = default;
  // The name the console uses for the component's fields and operations ("lng").
  virtual const char* typeName() const = 0;
  // Looks up the widgets the component drives; returns an error naming a missing one.
  virtual std::string bindWidgets() { return {}; }
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onPauseChanged(bool /*paused*/) {}
  // True while the component's per-frame work changes something every frame (a load in
  // progress); the headless fast-forward runs every frame while any component says so.
  virtual bool wantsEveryFrame() const { return false; }
  // Fields and operations the console can reach as TYPE.NAME.
  virtual void describe(Registry& /*registry*/) {}
};

}  // namespace zentaro
