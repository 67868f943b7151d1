/*
 * Starts from the built-in defaults and replaces each value whose environment variable is set and
 * not empty.
 */
#include "platform/Settings.h"

#include <cstdlib>

namespace zentaro {

Settings Settings::fromEnvironment() {
  Settings s;
  if (const char* v = std::getenv("ZENTARO_STORE_URL"); v && *v) s.storePageUrl = v;
  if (const char* v = std::getenv("ZENTARO_COMMUNITY_URL"); v && *v) s.communityUrl = v;
  if (const char* v = std::getenv("ZENTARO_AD_UNIT"); v && *v) s.adUnitId = v;
  return s;
}

}  // namespace zentaro
