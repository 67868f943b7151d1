// The wardrobe: sections, previews, buying with money or gems, wearing what is owned.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Drives the wardrobe through its widgets on a freshly launched main scene and checks the results
// in both the widgets and the Vesk fields. Opening a section points arr at that section's table,
// clicking an item previews it, and the buy button either charges for it or puts on what is owned.
// Column 2 of a table row is the owned flag, while the selected fields hold what is worn. A
// preview changes neither, so leaving the shop or switching section draws the avatar and room from
// the worn indices again. Tests that change those indices directly need loadWorld or a relaunch
// before the picture follows.
class Shop : public testing::GameFixture {
 protected:
  void SetUp() override {
    launchToMain();
    vesk().pLevel = 50;  // far from a level-up
  }
  void openShop() { click("open_Shop"); }
  std::string sprite(const std::string& id) { return w(id).sprite(); }
  // Position in the vector is the room number, so one comparison proves both that the expected
  // room is visible and that the other two are hidden.
  std::vector<bool> roomsShown() { return {w("room0").shown(), w("room1").shown(), w("room2").shown()}; }
};

TEST_F(Shop, OpeningShowsTheBodySectionWithItemZeroAndTheWornLook) {
  Vesk& v = vesk();
  v.bodies.set(3, 2, 1);
  v.selectedBody = 3;  // worn, not item 0
  // The fields were written behind the scene's back; without this call the avatar would still wear
  // what it was launched with.
  v.loadWorld();
  openShop();
  EXPECT_TRUE(w("shop").isVisible());
  EXPECT_FALSE(w("btnBody").interactable());
  EXPECT_TRUE(w("btnPants").interactable());
  EXPECT_TRUE(w("btnBoots").interactable());
  EXPECT_TRUE(w("btnRooms").interactable());
  EXPECT_TRUE(w("scrollBody").isVisible());
  EXPECT_FALSE(w("scrollPants").shown());
  EXPECT_FALSE(w("scrollRooms").shown());
  EXPECT_EQ(v.selectedItemShop, 0);
  // Item numbers are rows of whichever table arr points at, so the same number means a different
  // item in each section.
  EXPECT_EQ(v.arr, &v.bodies);
  EXPECT_FALSE(w("panelPriceShop").shown());
  EXPECT_EQ(sprite("btnIcoBuyShop"), "icoDress");
  EXPECT_EQ(sprite("pBody"), "skinsBody3") << "the section opens on item 0 but the avatar keeps its clothes";
}

// The first paid item of each clothing section costs 10000 money.
struct Section {
  const char* button;
  const char* item;
  const char* avatar;
  const char* skin;
  // Pointers to members let one loop check the worn index and the table of each clothing section
  // on the same Vesk object.
  int32_t Vesk::*worn;
  Table Vesk::*table;
};
const Section kClothes[] = {
    {"btnBody", "shopBody1", "pBody", "skinsBody1", &Vesk::selectedBody, &Vesk::bodies},
    {"btnPants", "shopPants1", "pPants", "skinsPants1", &Vesk::selectedPants, &Vesk::pants},
    {"btnBoots", "shopBoots1", "pBoots", "skinsBoots1", &Vesk::selectedBoots, &Vesk::boots},
};

TEST_F(Shop, ATenThousandItemIsRefusedWithOneLessAndBoughtWithExactlyItsPrice) {
  Vesk& v = vesk();
  openShop();
  for (const Section& s : kClothes) {
    click(s.button);
    click(s.item);
    EXPECT_EQ(w("priceShop").text(), "10k") << s.item;
    EXPECT_EQ(sprite("imgValutaShop"), "icoMoney");
    EXPECT_EQ(sprite("btnIcoBuyShop"), "icoBuy");
    EXPECT_TRUE(w("panelPriceShop").isVisible());
    EXPECT_EQ(sprite(s.avatar), s.skin) << "the preview does not wait for the purchase";

    // One below the price, to pin the boundary: 9999 must be refused with nothing changed, and
    // 10000 must pass and leave exactly 0.
    v.pMoney = 9999;
    click("btnBuyShop");
    EXPECT_EQ(w("textAlert").text(), "Not enough money!");
    EXPECT_EQ(v.pMoney, 9999);
    EXPECT_EQ((v.*s.table).get(1, 2), 0);
    EXPECT_EQ(v.*s.worn, 0);
    EXPECT_EQ(sprite("btnIcoBuyShop"), "icoBuy");
    EXPECT_EQ(sprite(s.avatar), s.skin) << "the preview stays until the section changes";

    v.pMoney = 10000;
    click("btnBuyShop");
    EXPECT_EQ(v.pMoney, 0);
    EXPECT_EQ((v.*s.table).get(1, 2), 1);
    EXPECT_EQ(v.*s.worn, 1);
    EXPECT_EQ(sprite("btnIcoBuyShop"), "icoDress");
    EXPECT_FALSE(w("panelPriceShop").shown());
    // The floating text prints the full amount, unlike the price label, which shortens the same
    // 10000 to 10k.
    EXPECT_EQ(w("animStatsMoney_text").text(), "-10000");
  }
  // Leaving redraws the avatar from the worn indices, so seeing all three skins here proves the
  // purchases were kept and were not just previews.
  click("btnHomeShop");
  EXPECT_EQ(sprite("pBody"), "skinsBody1");
  EXPECT_EQ(sprite("pPants"), "skinsPants1");
  EXPECT_EQ(sprite("pBoots"), "skinsBoots1");
}

TEST_F(Shop, AGemItemIsPaidOnlyInGems) {
  Vesk& v = vesk();
  openShop();
  click("shopBody5");
  EXPECT_EQ(w("priceShop").text(), "50");
  EXPECT_EQ(sprite("imgValutaShop"), "icoDiamond");
  // Plenty of money with one gem too few: a refusal here shows that money is not used to cover a
  // missing gem.
  v.pMoney = 1000000;
  // The gem count is a static member, not part of one Vesk object, so the test sets it explicitly
  // before each attempt.
  Vesk::pDiamond = 49;
  click("btnBuyShop");
  EXPECT_EQ(w("textAlert").text(), "Not enough gems!");
  EXPECT_EQ(v.pMoney, 1000000);
  EXPECT_EQ(Vesk::pDiamond, 49);
  EXPECT_EQ(v.bodies.get(5, 2), 0);

  Vesk::pDiamond = 50;
  const int32_t exp = v.pExp;
  click("btnBuyShop");
  EXPECT_EQ(Vesk::pDiamond, 0);
  EXPECT_EQ(w("statsDiamonds").text(), "0");
  EXPECT_EQ(v.pMoney, 1000000);
  EXPECT_EQ(v.pExp, exp) << "gems give no experience";
  EXPECT_EQ(v.bodies.get(5, 2), 1);
  EXPECT_EQ(v.selectedBody, 5);
}

TEST_F(Shop, AnOwnedItemIsPutOnWithoutPaymentOrMessage) {
  Vesk& v = vesk();
  v.pants.set(7, 2, 1);
  openShop();
  click("btnPants");
  click("shopPants7");
  EXPECT_EQ(sprite("btnIcoBuyShop"), "icoDress");
  EXPECT_FALSE(w("panelPriceShop").shown());
  v.pMoney = 5;
  const int32_t exp = v.pExp;
  // Discards the sounds of the clicks so far, so that the check below sees only what the buy
  // button plays.
  fake.effects.takePlayed();
  click("btnBuyShop");
  EXPECT_EQ(v.selectedPants, 7);
  EXPECT_EQ(v.pMoney, 5);
  EXPECT_EQ(v.pExp, exp);
  EXPECT_TRUE(fake.effects.takePlayed().empty()) << "no alert, no coins";
  // and back to the free pair, also at no cost
  click("shopPants0");
  click("btnBuyShop");
  EXPECT_EQ(v.selectedPants, 0);
  EXPECT_EQ(v.pMoney, 5);
}

TEST_F(Shop, ARoomPreviewShowsOnlyThatRoomAndLeavingDropsIt) {
  Vesk& v = vesk();
  openShop();
  click("btnRooms");
  EXPECT_EQ(v.arr, &v.rooms);
  EXPECT_TRUE(w("scrollRooms").isVisible());
  EXPECT_FALSE(w("scrollBody").shown());
  // Room 0 is already owned, so the button offers to move in; rooms use the door icon where
  // clothes use the dress icon.
  EXPECT_EQ(sprite("btnIcoBuyShop"), "icoDoor");
  EXPECT_EQ(roomsShown(), (std::vector<bool>{true, false, false}));
  click("shopRoom1");
  EXPECT_EQ(w("priceShop").text(), "1m");
  EXPECT_EQ(sprite("imgValutaShop"), "icoMoney");
  EXPECT_EQ(sprite("btnIcoBuyShop"), "icoBuy");
  EXPECT_EQ(roomsShown(), (std::vector<bool>{false, true, false}));
  click("shopRoom2");
  EXPECT_EQ(w("priceShop").text(), "5m");
  EXPECT_EQ(roomsShown(), (std::vector<bool>{false, false, true}));
  click("btnHomeShop");
  EXPECT_FALSE(w("shop").shown());
  // Room 2 was only previewed, so closing the shop returns to selectedRoom, which is still 0.
  EXPECT_EQ(roomsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(v.selectedRoom, 0);
}

TEST_F(Shop, ABoughtRoomIsLivedInAfterLeaving) {
  Vesk& v = vesk();
  v.pMoney = 5000000;
  openShop();
  click("btnRooms");
  click("shopRoom2");
  click("btnBuyShop");
  EXPECT_EQ(v.pMoney, 0);
  EXPECT_EQ(v.rooms.get(2, 2), 1);
  EXPECT_EQ(sprite("btnIcoBuyShop"), "icoDoor");
  EXPECT_EQ(v.selectedRoom, 2);
  click("btnHomeShop");
  EXPECT_EQ(roomsShown(), (std::vector<bool>{false, false, true}));
}

TEST_F(Shop, SwitchingSectionsDropsThePreview) {
  openShop();
  // Body 9 is previewed but not bought, so the avatar must fall back to body 0 once another
  // section opens.
  click("shopBody9");
  EXPECT_EQ(sprite("pBody"), "skinsBody9");
  click("btnBoots");
  EXPECT_EQ(sprite("pBody"), "skinsBody0");
  EXPECT_FALSE(w("btnBoots").interactable());
  EXPECT_TRUE(w("btnBody").interactable());
}

// Mended: a row the open table lacks used to be read outside the table.
TEST_F(Shop, ItemNumbersOutsideTheOpenTableAreIgnored) {
  Vesk& v = vesk();
  v.selectItemShop(1);  // no section open yet: no table to read
  EXPECT_EQ(v.selectedItemShop, 0);
  openShop();
  click("btnRooms");
  click("shopRoom1");
  const std::string price = w("priceShop").text();
  // Rooms have rows 0 to 2, so 3 is the first number past the end, although it is a valid body.
  // The limit therefore has to come from the open table. The other values cover a negative number
  // and the largest int32_t.
  for (int32_t id : {3, 10, -1, 2147483647}) {
    v.selectItemShop(id);
    EXPECT_EQ(v.selectedItemShop, 1) << id;
    EXPECT_EQ(w("priceShop").text(), price) << id;
    EXPECT_EQ(roomsShown(), (std::vector<bool>{false, true, false})) << id;
  }
  // Exactly the 1m price of room 1, so the final balance of 0 confirms which item was charged.
  v.pMoney = 1000000;
  click("btnBuyShop");  // still buys the room that was selected
  EXPECT_EQ(v.rooms.get(1, 2), 1);
  EXPECT_EQ(v.selectedRoom, 1);
  EXPECT_EQ(v.pMoney, 0);
}

TEST_F(Shop, AnUnknownSectionLeavesNoneOpen) {
  Vesk& v = vesk();
  // The body section is open at this point, so the checks below also prove that an unknown number
  // closes the previous section.
  openShop();
  v.updateSectionsShop(4);
  for (const char* b : {"btnBody", "btnPants", "btnBoots", "btnRooms"}) EXPECT_TRUE(w(b).interactable()) << b;
  for (const char* s : {"scrollBody", "scrollPants", "scrollBoots", "scrollRooms"}) EXPECT_FALSE(w(s).shown()) << s;
}

TEST_F(Shop, AWornIndexNoTableHasFallsBackToTheDefaultLook) {
  Vesk& v = vesk();
  // One index is too high and the other negative, so both ends of the range check are exercised
  // when the world loads.
  v.selectedBody = 12;
  v.selectedRoom = -4;
  v.loadWorld();
  EXPECT_EQ(sprite("pBody"), "skinsBody0");
  EXPECT_EQ(roomsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(Shop, AtStartUpThePetIsShownAndTheStoredRoomFlagsMarkRoomsOwned) {
  Vesk& v = vesk();
  EXPECT_TRUE(w("cat").isVisible());
  v.house2 = 1;  // an old save's flag, with the room's own owned cell never set
  v.selectedRoom = 2;
  v.selectedBoots = 6;
  // The fields must be set before quitting, since the second launch gets them from what was
  // stored.
  host.quit();
  launchToMain();
  // Fetched anew because the relaunch builds the scene again; v belongs to the earlier run and
  // must not be used from here on.
  Vesk& again = vesk();
  EXPECT_EQ(again.rooms.get(2, 2), 1);
  // The house2 flag marks room 2 alone; room 1 stays unowned.
  EXPECT_EQ(again.rooms.get(1, 2), 0);
  EXPECT_TRUE(w("cat").isVisible());
  EXPECT_EQ(roomsShown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(sprite("pBoots"), "skinsBoots6");
  openShop();
  click("btnRooms");
  click("shopRoom2");
  EXPECT_EQ(sprite("btnIcoBuyShop"), "icoDoor");
  EXPECT_FALSE(w("panelPriceShop").shown());
}

}  // namespace
}  // namespace zentaro
