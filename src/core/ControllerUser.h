#pragma once
// A component that reads or drives the scene's controller: the host hands it the
// controller once every component of the scene exists.
namespace zentaro {

class Vesk;

class ControllerUser {
 public:
  virtual ~ControllerUser() = default;
  virtual void useController(Vesk* vesk) = 0;  // null when the scene has none
};

}  // namespace zentaro
