#include "app/StoreFactory.h"

#if __has_include("platform/SqliteStore.h")
#include "platform/SqliteStore.h"
#define ZENTARO_HAVE_DURABLE_STORE 1
#endif

namespace zentaro {

std::unique_ptr<KeyValueStore> openStore(bool memory, const std::string& dataDir, std::string& error) {
  if (memory) return std::make_unique<MemoryStore>();
#ifdef ZENTARO_HAVE_DURABLE_STORE
  return openDurableStore(dataDir, error);
#else
  (void)dataDir;
  error = "this build has no durable store yet; use --memory-store";
  return nullptr;
#endif
}

}  // namespace zentaro
