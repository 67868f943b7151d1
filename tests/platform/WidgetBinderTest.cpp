#include <gtest/gtest.h>

#include "platform/WidgetBinder.h"

namespace zentaro {
namespace {

// A component's start finds its widgets, and names every one the scene lacks in one message.
TEST(WidgetBinder, FindsWhatIsThereAndNamesEveryMissingWidget) {
  Scene scene("main");
  Widget& panel = scene.create("panel", WidgetKind::Panel, nullptr);
  Widget& row0 = scene.create("row0", WidgetKind::Label, &panel);
  Widget& row1 = scene.create("row1", WidgetKind::Label, &panel);

  WidgetBinder all(scene, "Cards");
  Widget* slot = nullptr;
  std::array<Widget*, 2> rows{};
  all(slot, "panel");
  all.array(rows, "row");
  EXPECT_EQ(slot, &panel);
  EXPECT_EQ(rows[0], &row0);
  EXPECT_EQ(rows[1], &row1);
  EXPECT_EQ(all.error(), "");

  WidgetBinder some(scene, "Cards");
  some.array(rows, "row", 1);  // row1, row2
  EXPECT_EQ(rows[0], &row1);
  EXPECT_EQ(rows[1], nullptr);
  EXPECT_EQ(some.find("gone"), nullptr);
  EXPECT_EQ(some.error(), "scene main lacks widgets of Cards: row2, gone");

  WidgetBinder controller(scene, "");
  controller.find("x");
  EXPECT_EQ(controller.error(), "scene main lacks widgets: x");
}

}  // namespace
}  // namespace zentaro
