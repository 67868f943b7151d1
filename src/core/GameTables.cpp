#include "core/GameTables.h"

namespace zentaro::tables {

// Wardrobe rows: price, currency (0 money, 1 gems), owned. Row 0 is the free default.
Table bodies() {
  return Table(10, 3, {0, 0, 1, 10000, 0, 0, 20000, 0, 0, 35000, 0, 0, 100000, 0, 0,  //
                       50, 1, 0, 250000, 0, 0, 150000, 0, 0, 500000, 0, 0, 750000, 0, 0});
}
Table pants() {
  return Table(10, 3, {0, 0, 1, 10000, 0, 0, 20000, 0, 0, 50000, 0, 0, 100000, 0, 0,  //
                       50, 1, 0, 250000, 0, 0, 200000, 0, 0, 500000, 0, 0, 700000, 0, 0});
}
Table boots() {
  return Table(10, 3, {0, 0, 1, 10000, 0, 0, 20000, 0, 0, 50000, 0, 0, 50000, 0, 0,  //
                       100000, 0, 0, 250000, 0, 0, 350000, 0, 0, 500000, 0, 0, 700000, 0, 0});
}
Table rooms() { return Table(3, 3, {0, 0, 1, 1000000, 0, 0, 5000000, 0, 0}); }

// Subscriber target, gem reward, claimed.
Table achievements() { return Table(4, 3, {100000, 20, 0, 500000, 50, 0, 1000000, 75, 0, 10000000, 200, 0}); }

// Level and experience: every theme and type starts at level 1.
Table themes() { return Table(8, 2, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}); }
Table types() { return Table(4, 2, {1, 0, 1, 0, 1, 0, 1, 0}); }

// Share of the views money in percent, equipment level required.
Table partnerships() { return Table(5, 2, {40, 0, 50, 20, 60, 40, 70, 60, 80, 80}); }

// Quality bonus by theme (row) and type (column).
Table combinations() {
  return Table(8, 4, {30, 10, 20, 50,  //
                      20, 10, 20, 50,  //
                      30, 10, 10, 50,  //
                      20, 50, 10, 30,  //
                      30, 10, 10, 50,  //
                      30, 10, 10, 50,  //
                      40, 10, 10, 50,  //
                      20, 10, 30, 50});
}

// Subscriber threshold and production-time factor, ascending thresholds.
Table videoCreatingRules() { return Table(4, 2, {100000, 2, 250000, 3, 500000, 4, 1000000, 5}); }

}  // namespace zentaro::tables
