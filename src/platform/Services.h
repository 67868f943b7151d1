#pragma once
// What the game logic reaches of the platform. The runtime (window or headless) and
// the tests provide the implementations.
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/PlayerRecord.h"
#include "platform/Random.h"
#include "platform/RewardedVideo.h"
#include "platform/SceneLoading.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"

namespace zentaro {

struct Services {
  Clock& clock;
  KeyValueStore& store;
  AudioSource& music;
  AudioSource& effects;
  Browser& browser;
  SceneLoader& scenes;
  RewardedVideoService& ads;
  SeedSource& seeds;
  const Settings& settings;
  // the player's settings and figures, kept outside the game's store
  PlayerRecord& record;
  Clipboard& clipboard;
};

}  // namespace zentaro
