#pragma once
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

namespace zentaro {

// The store a run saves into: in memory, or the durable store in `dataDir` (empty: the
// per-user data folder). Returns nullptr with `error` set when it cannot be opened.
std::unique_ptr<KeyValueStore> openStore(bool memory, const std::string& dataDir, std::string& error);

}  // namespace zentaro
