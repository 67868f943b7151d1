#pragma once
// Names of fields and operations, for the headless console: `field`, `set`, `call`.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Table.h"

namespace zentaro {

class Widget;

// Turns a console argument into an element: the widget with that id, or a fresh
// element with that name.
using ElementResolver = std::function<Widget*(const std::string&)>;

struct OpCall {
  const std::vector<std::string>& args;
  const ElementResolver& element;
  std::string error;  // set by the argument readers
  // The elements some arguments name, found before the call (nullptr or an entry of
  // nullptr: asked of `element`).
  const std::vector<Widget*>* found = nullptr;

  bool want(size_t n);
  int32_t integer(size_t i);
  const std::string& text(size_t i);
  Widget* widget(size_t i);
};

// A field its owner reads and writes as an integer (a named state, stored as its integer).
struct IntAccess {
  std::function<int32_t()> get;
  std::function<void(int32_t)> set;
};

using FieldRef = std::variant<int32_t*, bool*, std::string*, float*, Table*, Table**, std::vector<bool>*, IntAccess>;

class Registry {
 public:
  using Op = std::function<void(OpCall&)>;

  void field(const std::string& name, FieldRef ref) { fields_[prefix_ + name] = std::move(ref); }
  void op(const std::string& name, Op op) { ops_[prefix_ + name] = std::move(op); }
  void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }

  // Empty string on success, else the error text.
  std::string call(const std::string& name, const std::vector<std::string>& args, const ElementResolver& element);
  // The operation by that name, to be run later with `run` (nullptr: none). It stays
  // valid while the registry lives, and sees the operation set again under that name.
  const Op* findOp(const std::string& name) const;
  // Runs an operation found before as `call` runs it by its name; `found`: see OpCall.
  static std::string run(const Op& op, const std::string& name, const std::vector<std::string>& args,
                         const ElementResolver& element, const std::vector<Widget*>* found = nullptr);
  std::string get(const std::string& name, nlohmann::json& out) const;
  std::string set(const std::string& name, const std::string& value);
  bool hasOp(const std::string& name) const { return ops_.count(name) != 0; }
  std::vector<std::string> opNames() const;
  std::vector<std::string> fieldNames() const;

 private:
  std::map<std::string, FieldRef> fields_;
  std::map<std::string, Op> ops_;
  std::string prefix_;
};

}  // namespace zentaro
