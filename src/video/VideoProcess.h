#pragma once
// Where the player's video stands, saved as these integers.
#include <cstdint>

namespace zentaro {

enum class VideoProcess : int32_t {
  Idle = 0,       // no video: one can be created
  Producing = 1,  // counting down
  Ready = 2,      // done, waiting for the tap that publishes it
};

}  // namespace zentaro
