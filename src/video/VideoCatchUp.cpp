// The video's part of the start-up: a video waiting for its tap, and the time away.
#include "core/Countdown.h"
#include "core/Vesk.h"

namespace zentaro {

// A video finished before the save still waits for its tap: the player's work is kept.
void Vesk::showReadyVideoAgain() {
  if (videoProcess != VideoProcess::Ready) return;
  processVideo->show();
  markVideoReady();
}

// A video in production moves on by the time away, and its countdown runs again.
void Vesk::catchUpVideo(int32_t secondsAway) {
  if (videoProcess != VideoProcess::Producing) return;
  processVideo->show();
  videoTimer = countdownAfterAway(videoTimer, secondsAway, productionSeconds());
  invokeRepeating("counterVideo", 1, 1);
}

}  // namespace zentaro
