#pragma once
// The saved fields of core/SavedFields.h as one table, for the save, the restore and
// the console (core/Save.cpp builds it).
#include <cstdint>
#include <span>
#include <string>

#include "core/Vesk.h"

namespace zentaro {

struct SavedField {
  const char* name;
  // the record's member: a number, or the language text
  int32_t Vesk::Save::*number;
  std::string Vesk::Save::*text;
  // the controller's value (a named state reads and writes as its integer); none for a
  // carried field
  int32_t (*get)(const Vesk&);
  void (*set)(Vesk&, int32_t);
  std::string& (*language)();
  // what a restored value must pass: gives the value the controller takes
  int32_t (*checkNumber)(const Vesk&, const char* name, int32_t value);
  std::string (*checkText)(const std::string& value);

  bool carried() const { return number && !get; }
};

// In the record's order.
std::span<const SavedField> savedFields();

}  // namespace zentaro
