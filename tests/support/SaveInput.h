#pragma once
// Plays one arbitrary stored save: the bytes are either the JSON of the console's
// `store` command ({"store": {key: value}}) or, when they are not, the raw text of the
// record under "SV". The game restores it, runs its start-up sequence and a few
// handlers, saves and closes. Used by the fuzz target and its regression test.
#include <cstddef>
#include <cstdint>

namespace zentaro::testing {

void playStoredSave(const uint8_t* data, size_t size);

}  // namespace zentaro::testing
