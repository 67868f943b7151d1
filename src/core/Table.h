#pragma once
// A small two-dimensional table of signed 32-bit integers, fixed in size at creation.
// Out-of-range reads give 0 and out-of-range writes are ignored, so a bad index from a
// save or a scene can never touch memory outside the table.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zentaro {

class Table {
 public:
  Table() = default;
  Table(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols), 0) {}
  Table(int rows, int cols, std::initializer_list<int32_t> values) : Table(rows, cols) {
    size_t i = 0;
    for (int32_t v : values)
      if (i < cells_.size()) cells_[i++] = v;
  }

  int rows() const { return rows_; }  // the length of the first dimension
  int cols() const { return cols_; }
  bool contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  bool hasRow(int row) const { return row >= 0 && row < rows_; }

  int32_t get(int row, int col) const { return contains(row, col) ? cells_[index(row, col)] : 0; }
  void set(int row, int col, int32_t v) {
    if (contains(row, col)) cells_[index(row, col)] = v;
  }
  bool operator==(const Table&) const = default;

 private:
  size_t index(int row, int col) const { return static_cast<size_t>(row * cols_ + col); }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<int32_t> cells_;
};

}  // namespace zentaro
