// The town's controller: loads the progress, prepares the player's plot, puts the character on
// it and hands out batches of missions to townspeople (shown by their "Mark") and to pickups
// scattered on the ground pieces. When every mission of a batch is taken, a new one comes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Template.h"
#include "state/Singleton.h"
#include "town/NPCData.h"

namespace sv {

class GamePlay : public Singleton<GamePlay> {
 public:
  std::vector<Ref<NPCData>> m_list_NPC;       // at least nine, each with a child "Mark"
  std::vector<Ref<Node>> m_list_groundBook;   // flat, axis-aligned pieces with a Model
  Ref<Node> m_character;
  std::vector<Ref<Node>> m_listHourse;        // the five plots; child 0 is the arrival point
  Template m_Object_BookAndLightningMath;     // a pickup: NPCData, tag "Coin"
  Ref<Node> m_parent_BookAndLightningMath;
  int32_t m_number_PlayNow = 0;               // missions of this batch not yet taken

  void SetUp_Mission();
  void CheckToCreateNewMission();

  // The player's plot node (m_listHourse[plot - 1]), or nullptr when the town lacks it.
  Node* PlayerPlot() const;

 protected:
  void onCreate() override;

 private:
  void Init();
  void SetUp_Mission_Of_NPC(int number);
  void SetUp_Mission_Of_Book(int number);
  std::vector<int> Return_List_Number(int numberCount, int maxCount);
  bool Check_Have_Number(const std::vector<int>& listCheck, int number) const;
  Vec3 Random_Point_On_Plant(Node& transformFilter) const;
};

}  // namespace sv
