/*
 * Keeps two sets of figures in step, one for the current game and one across all games, by
 * applying each count, play time or level to both. Sums stop at the largest int64_t, and levels
 * keep the higher value. A loss leaves the current game's figures readable until screenStarted()
 * clears them, while the all-games set carries on.
 */
#include "platform/PlayerRecord.h"

#include <algorithm>
#include <limits>

namespace zentaro {

const std::vector<FigureField>& figureFields() {
  static const std::vector<FigureField> fields = {
      {"timePlayed", &PlayFigures::playedMicros},
      {"jobs", &PlayFigures::jobs},
      {"photos", &PlayFigures::photos},
      {"videos", &PlayFigures::videos},
      {"streams", &PlayFigures::streams},
      {"streamEarnings", &PlayFigures::streamEarnings},
      {"moneyEarned", &PlayFigures::moneyEarned},
      {"subsEarned", &PlayFigures::subsEarned},
      {"bestLevel", &PlayFigures::bestLevel},
      {"gamesLost", &PlayFigures::gamesLost},
  };
  return fields;
}

int64_t saturatingSum(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Besides ignoring such amounts, this keeps kMax - b below from overflowing.
  if (b <= 0) return a;
  // The test comes before the addition because signed overflow is undefined: with a = kMax - 2 and
  // b = 5, a exceeds kMax - 5, so the result is kMax.
  return a > kMax - b ? kMax : a + b;
}

namespace {
int64_t PlayFigures::*memberOf(Figure f) {
  switch (f) {
    case Figure::Jobs: return &PlayFigures::jobs;
    case Figure::Photos: return &PlayFigures::photos;
    case Figure::Videos: return &PlayFigures::videos;
    case Figure::Streams: return &PlayFigures::streams;
    case Figure::StreamEarnings: return &PlayFigures::streamEarnings;
    case Figure::MoneyEarned: return &PlayFigures::moneyEarned;
    case Figure::SubsEarned: return &PlayFigures::subsEarned;
  }
  // Reached only by a value outside the enum, as the switch covers each enumerator.
  return &PlayFigures::jobs;
}
}  // namespace

void PlayerRecord::count(Figure figure, int64_t amount) {
  const auto member = memberOf(figure);
  thisGame.*member = saturatingSum(thisGame.*member, amount);
  allGames.*member = saturatingSum(allGames.*member, amount);
}

void PlayerRecord::addPlayTime(int64_t micros) {
  thisGame.playedMicros = saturatingSum(thisGame.playedMicros, micros);
  allGames.playedMicros = saturatingSum(allGames.playedMicros, micros);
}

void PlayerRecord::reachLevel(int64_t level) {
  thisGame.bestLevel = std::max(thisGame.bestLevel, level);
  allGames.bestLevel = std::max(allGames.bestLevel, level);
}

// This game's count of losses (0 or 1) marks the loss, in the file too, so a game over
// is counted once and a later start knows the game has ended.
void PlayerRecord::gameLost() {
  if (thisGame.gamesLost > 0) return;
  thisGame.gamesLost = 1;
  allGames.gamesLost = saturatingSum(allGames.gamesLost, 1);
}

void PlayerRecord::screenStarted() {
  // Without a marked loss the figures stay, so starting the screen again in mid-game resets
  // nothing.
  if (thisGame.gamesLost > 0) thisGame = PlayFigures{};
}

}  // namespace zentaro
