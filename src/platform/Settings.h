#pragma once
#include <string>

namespace zentaro {

// Addresses and ids that belong to the deployment, not the rules. Built-in defaults;
// the command line or the environment (ZENTARO_STORE_URL, ZENTARO_COMMUNITY_URL,
// ZENTARO_AD_UNIT) override them.
struct Settings {
  std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.zentaro.game";
  std::string communityUrl = "https://vk.com/zentaro";
  std::string adUnitId = "zentaro-rewarded-video";

  static Settings fromEnvironment();
};

}  // namespace zentaro
