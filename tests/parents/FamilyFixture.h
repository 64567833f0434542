// The real start menu with the parents' corner's children open, for the family's tests.
#pragma once

#include "menus/ChildChooser.h"
#include "menus/MenuFixture.h"

namespace sv::testing {

class FamilyTest : public MenuTest {
 protected:
  FamilyTest() { ForgetChildChosenForTests(); }
  ~FamilyTest() override { ForgetChildChosenForTests(); }

  // Through the gate into the corner, then its "Children".
  void openFamily() {
    openCorner();
    ASSERT_TRUE(tap("Button_Family"));
    ASSERT_TRUE(active("Panel_Family"));
  }
};

}  // namespace sv::testing
