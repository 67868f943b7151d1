#pragma once
// The steps of the mentor's walkthrough of the first video, saved as these integers. The
// popularity panel, video creation and the publishing of the video move it on.
#include <cstdint>

namespace zentaro {

enum class VideoWalkthrough : int32_t {
  NotStarted = 0,     // the first video task has not asked for it yet
  ToVideoButton = 1,  // the hands point at the popularity panel and its video button
  Choosing = 2,       // the creation panel: theme, type and partnership
  Producing = 3,      // in production: the hands point at the countdown and its speed-up
  Published = 4,      // the first video is out
};

}  // namespace zentaro
