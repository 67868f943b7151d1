/*
 * Works out on the first frame how long the player was away, from the stored time of the last
 * session, and opens a card if that is long enough. The controller must be set by then, or nothing
 * is shown. The card's lines are gathered from the controller's state in a fixed order, video,
 * daily task, needs, and then spread over three widgets.
 */
#include "shell/WelcomeBack.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Reflection.h"
#include "core/Vesk.h"
#include "shell/Messages.h"
#include "shell/PlayerTexts.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

std::string WelcomeBack::bindWidgets() {
  WidgetBinder bind(scene_, "WelcomeBack");
  bind(panel_, "panelWelcomeBack");
  bind(away_, "welcomeAway");
  bind(video_, "welcomeLine0");
  bind(daily_, "welcomeLine1");
  bind(needs_, "welcomeLine2");
  return bind.error();
}

void WelcomeBack::onFirstFrame() {
  if (!vesk_ || !services_.store.hasKey(Vesk::kLastSessionKey)) return;
  const auto last = DateTime::parse(services_.store.getText(Vesk::kLastSessionKey));
  if (!last) return;
  const double away = secondsBetween(services_.clock.now(), *last);
  // The fraction of a second is dropped: 3725.9 is shown as 3725 seconds.
  if (away >= kAtLeastSecondsAway) show(static_cast<int64_t>(std::trunc(away)));
}

void WelcomeBack::show(int64_t secondsAway) {
  if (!vesk_) return;
  const Vesk& v = *vesk_;
  away_->setText(messageText(Message::Away, {spanText(secondsAway)}));

  // the countdowns have already moved on by the time away; at or below zero, the first
  // tick after start-up finishes them
  std::vector<std::string> news;
  if (v.videoProcess == VideoProcess::Ready || (v.videoProcess == VideoProcess::Producing && Vesk::videoTimer <= 0))
    news.push_back(messageText(Message::AwayVideoReady));
  else if (v.videoProcess == VideoProcess::Producing)
    news.push_back(messageText(Message::AwayVideoLeft, {spanText(Vesk::videoTimer)}));
  if (v.pTaskDailyAvailable == 0)
    news.push_back(v.timer_TaskDaily <= 0 ? messageText(Message::AwayDailyReady)
                                          : messageText(Message::AwayDailyLeft, {spanText(v.timer_TaskDaily)}));
  // A need at 0 or above gives no line; at -3 the message gets 7.
  for (auto [need, id] : {std::pair{v.pFood, Message::AwayFoodBelow}, std::pair{v.pHype, Message::AwayHypeBelow}})
    if (need < 0) news.push_back(messageText(id, {std::to_string(stepsToGameOver(need))}));
  if (news.empty()) news.push_back(messageText(Message::AwayNothingNew));
  // the lines stack from the top, whichever there are
  const std::array<Widget*, 3> lines{video_, daily_, needs_};
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = i < news.size() ? news[i] : std::string();
    // Both needs below zero can make four pieces of news for three lines. The test on i lets this
    // loop run for the last line alone, which then takes the fourth piece after a space. With
    // fewer, the unused lines are set to empty text.
    for (size_t more = lines.size(); i + 1 == lines.size() && more < news.size(); ++more) text += " " + news[more];
    lines[i]->setText(text);
  }
  panel_->show();
}

void WelcomeBack::describe(Registry& r) {
  // Opens the card for any given number of seconds, past the stored time and the minimum that the
  // first frame checks.
  r.op("show", [this](OpCall& c) { if (c.want(1)) show(c.integer(0)); });
}

}  // namespace zentaro
