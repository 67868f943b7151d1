#pragma once
// What the game tells the player in a sentence (alerts, the mentor's hints, the task
// names), by id; the words of both languages live in one table (shell/Messages.cpp).
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/Language.h"

namespace zentaro {

enum class Message {
  // alerts
  NoMoney,
  NoGems,
  Hungry,
  LowHype,
  NeedLevel,  // {0}: the level a job needs
  TooManyPhotos,
  NeedSubscribers,
  VideoNotYet,
  GiftReceived,
  GiftNotYet,
  // the mentor's hints
  HintStart,
  HintLowFood,
  HintLowHype,
  HintSuit,
  HintEquip,
  HintQuests,
  HintVideo,
  // the tutorial tasks
  TutorialCounter,  // {0}: the tasks done
  TaskSubscribers,
  TaskVideos,
  TaskEquipment,
  // the countdown's end
  VideoReady,

  Count  // the number of messages, not one itself
};
inline constexpr int kMessageCount = static_cast<int>(Message::Count);

// The words of `message` in `language` as the table holds them, "{0}" marks and all.
const char* messageWords(Message message, Language language);
// The words of `message` in `language`, with "{0}", "{1}", ... replaced by the arguments.
std::string messageText(Message message, Language language, std::initializer_list<std::string> args = {});
// The same in the language texts are shown in now.
std::string messageText(Message message, std::initializer_list<std::string> args = {});

// The message an alert given by its words names: the two shortages have always been
// raised by their Russian words (the console's `call alert` still raises them so).
std::optional<Message> stockMessage(const std::string& words);

}  // namespace zentaro
