/*
 * Gives text access to operations and fields registered under names: an operation is run with
 * string arguments, and a field is read as JSON or written from text. A field name is first split
 * by parsePath into a base and indices; the base finds the entry in fields_, and the pointer type
 * held there decides the rest. Errors travel as strings, an empty one meaning success. An
 * operation leaves its error in its OpCall, and Registry::run puts the operation's name in front.
 */
#include "core/Reflection.h"

#include <charconv>
#include <cctype>

#include <nlohmann/json.hpp>

namespace zentaro {

// Also false when an earlier error is already set, even if the count is right; that earlier error
// is kept.
bool OpCall::want(size_t n) {
  if (args.size() != n && error.empty())
    error = "takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", got " + std::to_string(args.size());
  return error.empty();
}

// A bad argument still returns a number, so an operation must look at the error before acting:
// "12abc" gives 12, while "abc" or a value too large for 32 bits gives 0.
int32_t OpCall::integer(size_t i) {
  int32_t v = 0;
  if (i >= args.size()) {
    error = "missing argument";
    return 0;
  }
  const std::string& s = args[i];
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) error = "not a 32-bit integer: " + s;
  return v;
}

const std::string& OpCall::text(size_t i) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  if (i >= args.size()) {
    error = "missing argument";
    return empty;
  }
  return args[i];
}

Widget* OpCall::widget(size_t i) {
  if (i >= args.size()) {
    error = "missing argument";
    return nullptr;
  }
  // A widget already found for this position wins over looking the name up; a null or absent entry
  // falls back to the resolver. A null from the resolver is returned without setting an error.
  if (found && i < found->size() && (*found)[i]) return (*found)[i];
  return element(args[i]);
}

std::string Registry::call(const std::string& name, const std::vector<std::string>& args,
                           const ElementResolver& element) {
  const Op* op = findOp(name);
  if (!op) return "unknown operation: " + name;
  return run(*op, name, args, element);
}

const Registry::Op* Registry::findOp(const std::string& name) const {
  auto it = ops_.find(name);
  return it == ops_.end() ? nullptr : &it->second;
}

std::string Registry::run(const Op& op, const std::string& name, const std::vector<std::string>& args,
                          const ElementResolver& element, const std::vector<Widget*>* found) {
  OpCall c{args, element, {}, found};
  op(c);
  return c.error.empty() ? std::string{} : name + ": " + c.error;
}

namespace {

struct Path {
  std::string base;
  std::vector<int> index;
};

// "grid[2][3]" gives base "grid" and index {2, 3}. Negative indices parse too, so callers must
// check the range. On failure the output may be partly filled.
bool parsePath(const std::string& name, Path& out) {
  // NAME or NAME[i] or NAME[i][j]; NAME may hold dots (a component's field)
  size_t i = 0;
  while (i < name.size() && name[i] != '[') ++i;
  out.base = name.substr(0, i);
  if (out.base.empty()) return false;
  for (char ch : out.base)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.')) return false;
  while (i < name.size()) {
    if (name[i] != '[') return false;
    const size_t close = name.find(']', i);
    if (close == std::string::npos) return false;
    int v = 0;
    const char* b = name.data() + i + 1;
    const char* e = name.data() + close;
    auto [p, ec] = std::from_chars(b, e, v);
    // Refuses "[]", "[1x]" and numbers that do not fit an int.
    if (ec != std::errc() || p != e || b == e) return false;
    out.index.push_back(v);
    i = close + 1;
  }
  return true;
}

nlohmann::json tableJson(const Table& t) {
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 0; r < t.rows(); ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (int c = 0; c < t.cols(); ++c) row.push_back(t.get(r, c));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::string Registry::get(const std::string& name, nlohmann::json& out) const {
  Path p;
  if (!parsePath(name, p)) return "bad field name: " + name;
  auto it = fields_.find(p.base);
  if (it == fields_.end()) return "unknown field: " + p.base;
  const FieldRef& ref = it->second;
  // No index gives the whole table, one a row, two a single cell.
  if (const auto* t = std::get_if<Table*>(&ref)) {
    const Table& table = **t;
    if (p.index.empty()) out = tableJson(table);
    else if (p.index.size() == 1 && table.hasRow(p.index[0])) {
      nlohmann::json row = nlohmann::json::array();
      for (int c = 0; c < table.cols(); ++c) row.push_back(table.get(p.index[0], c));
      out = row;
    } else if (p.index.size() == 2 && table.contains(p.index[0], p.index[1])) out = table.get(p.index[0], p.index[1]);
    else return "index out of range: " + name;
    return {};
  }
  // The extra level of pointer follows whichever table is current at the time of reading; null
  // when there is none.
  if (const auto* tp = std::get_if<Table**>(&ref)) {
    out = **tp ? tableJson(***tp) : nlohmann::json(nullptr);
    return {};
  }
  if (const auto* bv = std::get_if<std::vector<bool>*>(&ref)) {
    const auto& v = **bv;
    if (p.index.empty()) {
      out = nlohmann::json::array();
      for (bool b : v) out.push_back(b);
    } else if (p.index.size() == 1 && p.index[0] >= 0 && static_cast<size_t>(p.index[0]) < v.size()) {
      out = static_cast<bool>(v[static_cast<size_t>(p.index[0])]);
    } else return "index out of range: " + name;
    return {};
  }
  if (!p.index.empty()) return "not indexable: " + p.base;
  if (const auto* access = std::get_if<IntAccess>(&ref)) {
    out = access->get();
    return {};
  }
  // The visitor is compiled for every type the variant can hold, so the constexpr test keeps the
  // assignment to plain values.
  std::visit(
      [&](const auto& held) {
        using T = std::remove_pointer_t<std::decay_t<decltype(held)>>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, float>)
          out = *held;
      },
      ref);
  return {};
}

std::string Registry::set(const std::string& name, const std::string& value) {
  Path p;
  if (!parsePath(name, p)) return "bad field name: " + name;
  auto it = fields_.find(p.base);
  if (it == fields_.end()) return "unknown field: " + p.base;
  auto parseInt = [&](int32_t& out) {
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && ptr == value.data() + value.size();
  };
  // Accepts exactly these four spellings; anything else leaves the target unchanged.
  auto parseBool = [&](bool& out) {
    if (value == "true" || value == "1") out = true;
    else if (value == "false" || value == "0") out = false;
    else return false;
    return true;
  };
  FieldRef& ref = it->second;
  if (auto* t = std::get_if<Table*>(&ref)) {
    int32_t v;
    if (p.index.size() != 2 || !(*t)->contains(p.index[0], p.index[1])) return "give a cell: " + p.base + "[row][col]";
    // A cell is written only once the whole text has parsed, so "12abc" leaves it as it was,
    // unlike a plain integer field.
    if (!parseInt(v)) return "not a 32-bit integer: " + value;
    (*t)->set(p.index[0], p.index[1], v);
    return {};
  }
  if (auto* bv = std::get_if<std::vector<bool>*>(&ref)) {
    bool b;
    if (p.index.size() != 1 || p.index[0] < 0 || static_cast<size_t>(p.index[0]) >= (*bv)->size())
      return "give an entry: " + p.base + "[i]";
    if (!parseBool(b)) return "not a boolean: " + value;
    (**bv)[static_cast<size_t>(p.index[0])] = b;
    return {};
  }
  if (!p.index.empty()) return "not indexable: " + p.base;
  if (auto* i = std::get_if<int32_t*>(&ref)) return parseInt(**i) ? "" : "not a 32-bit integer: " + value;
  if (auto* access = std::get_if<IntAccess>(&ref)) {
    // as for a plain integer: the leading digits of "12abc" are written, and the error told
    int32_t v = access->get();
    const bool whole = parseInt(v);
    // The setter runs even after a failed parse: for "abc", v still holds the value just read, and
    // that is written back.
    access->set(v);
    return whole ? "" : "not a 32-bit integer: " + value;
  }
  if (auto* b = std::get_if<bool*>(&ref)) return parseBool(**b) ? "" : "not a boolean: " + value;
  if (auto* s = std::get_if<std::string*>(&ref)) {
    **s = value;
    return {};
  }
  if (auto* f = std::get_if<float*>(&ref)) {
    // stof throws when the text starts with no number or the number is out of range; the
    // assignment is then skipped and the field keeps its value.
    try {
      **f = std::stof(value);
    } catch (...) {
      return "not a number: " + value;
    }
    return {};
  }
  // Reached by kinds with no branch above, such as the pointer to a current table, which can be
  // read but not replaced.
  return "read-only field: " + name;
}

std::vector<std::string> Registry::opNames() const {
  std::vector<std::string> out;
  for (const auto& [k, _] : ops_) out.push_back(k);
  return out;
}

// Base names only: a table is listed once, not once per cell.
std::vector<std::string> Registry::fieldNames() const {
  std::vector<std::string> out;
  for (const auto& [k, _] : fields_) out.push_back(k);
  return out;
}

}  // namespace zentaro
