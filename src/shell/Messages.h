#pragma once
// What the game tells the player in a sentence (alerts, the mentor's hints, the task
// names, the cards that serve the player, what became of the save), by id; the words of
// both languages live in one table (shell/Messages.cpp).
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
  // welcome back
  Away,  // {0}: how long
  AwayVideoReady,
  AwayVideoLeft,  // {0}: how long
  AwayDailyReady,
  AwayDailyLeft,  // {0}: how long
  AwayFoodBelow,  // {0}: how much more the need can lose
  AwayHypeBelow,  // {0}: the same
  AwayNothingNew,
  // the player's settings file
  SettingsSetAside,
  SettingsNotWritten,
  // the needs' danger, under their bars
  ToGameOver,  // {0}: how much more the need can lose
  // settings
  Percent,  // {0}
  NumbersCompact,
  NumbersFull,
  CodeCopied,
  NoSaveYet,
  CodeRefused,  // {0}: what is wrong with the code
  ImportSummary,  // {0}: level, {1}: money
  // what is wrong with a save code
  ProblemNotASave,
  ProblemVersion,
  ProblemTruncated,
  ProblemChecksum,
  ProblemContent,
  // the save
  SaveKeptNewGame,  // {0}: where the unreadable copy is kept
  SaveKeptEntry,  // {0}: the same
  SaveKeptRestored,  // {0}: the same
  SaveNotSaved,  // {0}: why
  SaveWorksAgain,
  SaveNotOpened,  // {0}: why the save could not be opened at the start
  SaveKeptUnopened,  // {0}: where the save that could not be opened is kept
  // why a save failed
  FaultDiskFull,
  FaultReadOnly,
  FaultLocked,
  FaultFailed,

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

// A message that only says when to come back: its alert reads as a hint, not a warning.
bool readsAsHint(Message message);

}  // namespace zentaro
