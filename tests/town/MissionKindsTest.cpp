#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenes/models/MissionSignModels.h"
#include "support/GameTest.h"
#include "town/MissionKinds.h"

namespace sv {
namespace {

using MissionKindTable = testing::GameTest;

// The flags the scene data uses and the kind the code reads must agree both ways, for every
// kind of the table and for none.
TEST_F(MissionKindTable, EveryKindSurvivesTheTwoFlagsAndNoneClearsThem) {
  NPCData& data = world.create("Carrier").add<NPCData>();
  for (const MissionKindInfo& row : MissionKinds()) {
    data.setKind(row.kind);
    EXPECT_EQ(data.kind(), row.kind) << row.dumpName;
    EXPECT_EQ(data.m_isHas_Book + data.m_isHas_LightningMath, 1) << row.dumpName;
    EXPECT_EQ(FindMissionKind(row.kind), &row);
  }
  data.setKind(MissionKind::None);
  EXPECT_FALSE(data.m_isHas_Book || data.m_isHas_LightningMath);
  EXPECT_EQ(FindMissionKind(MissionKind::None), nullptr);
  EXPECT_EQ(MissionKindIndex(MissionKind::None), MissionKinds().size());
}

// A row added for a new kind needs its own names, a challenge that builds, and a sign on both
// the townsperson's mark and the pickup.
TEST_F(MissionKindTable, EveryRowHasItsOwnNamesAChallengeAndASignOnBothCarriers) {
  ASSERT_EQ(MissionKinds().size(), kMissionKindCount);
  std::set<std::string> dumpNames, signNames;
  SceneObject& mark = world.clone(MissionMarkModel());
  Node* spinner = world.clone(PickupModel()).node().find("Spinner");
  ASSERT_NE(spinner, nullptr);
  for (const MissionKindInfo& row : MissionKinds()) {
    EXPECT_TRUE(dumpNames.insert(row.dumpName).second) << row.dumpName;
    EXPECT_TRUE(signNames.insert(row.signName).second) << row.signName;
    EXPECT_NE(mark.node().find(row.signName), nullptr) << row.signName;
    EXPECT_NE(spinner->find(row.signName), nullptr) << row.signName;
    ASSERT_NE(row.challenge, nullptr) << row.dumpName;
    const Template challenge = row.challenge();
    ASSERT_TRUE(challenge) << row.dumpName;
    SceneObject& panel = world.clone(challenge);
    panel.remove();
    frames(1);
  }
}

}  // namespace
}  // namespace sv
