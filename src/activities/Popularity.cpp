// The popularity actions: photo, video entry, stream entry.
#include "activities/Catalogue.h"
#include "activities/Streams.h"
#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "platform/Saturating.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

constexpr int32_t kPhotoCountAbove = 100000;  // photos are counted only past this many subscribers
constexpr int32_t kPhotoLimit = 100;
constexpr int32_t kPhotoHype = catalogue::kActionHype;
constexpr int32_t kVideoSubs = 1000;

void takePhoto(Vesk& v) {
  // counted before the limit is tested, so a refused tap still counts
  if (v.pSubs > kPhotoCountAbove) satAddTo(v.counterPhoto, 1);
  if (v.counterPhoto >= kPhotoLimit) {
    v.alert(Message::TooManyPhotos);
    return;
  }
  v.playEffect(v.audio_makePhoto);
  v.services.record.count(Figure::Photos);
  v.checkSubs();  // sees the subscribers from before this photo
  if (v.hand_makePhoto->isVisible()) v.hand_makePhoto->hide();
  v.setStats(v.minusFood, kPhotoHype);
  v.setSubs(v.rnd.range(catalogue::kPhotoSubsMin, satAdd(v.lvlEquip, catalogue::kPhotoSubsSpan)));
}

void openVideoCreation(Vesk& v) {
  if (v.pSubs < kVideoSubs) {
    v.alert(Message::NeedSubscribers);
    return;
  }
  if (v.processVideo->isVisible()) {
    v.alert(Message::VideoNotYet);
    return;
  }
  if (v.tutorMakeVideo == VideoWalkthrough::ToVideoButton) {
    v.tutorMakeVideo = VideoWalkthrough::Choosing;
    v.tutorial("video");
  }
  // every opening costs food and brings popularity, whether a video follows or not
  v.setStats(v.minusFood, kPhotoHype);
  v.showShop(v.panel_createVideo);
}

void openStream(Vesk& v) {
  if (!v.streamStarted) {
    v.startStream();
    return;
  }
  v.showShop(v.panelStream);
  writeDonationRange(v);
}

}  // namespace

void Vesk::goHype(Widget* element) {
  if (!element) return;
  const std::string& name = element->name();
  if (name == "1")
    takePhoto(*this);
  else if (name == "2")
    openVideoCreation(*this);
  else if (name == "3")
    openStream(*this);
}

// Nothing blocks the video button again once it is open.
void Vesk::checkSubs() {
  if (pSubs >= kVideoSubs && tutorMakeVideo >= VideoWalkthrough::ToVideoButton) {
    blockVideo->hide();
    btn_makeVideo->setInteractable(true);
  }
}

}  // namespace zentaro
