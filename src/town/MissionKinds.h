// One row per kind of mission: what the town, the marks, the Take button and the state dump
// need to know about it. The rows are scene content and are defined in scenes/MissionKinds.cpp.
#pragma once

#include <cstddef>
#include <span>

#include "platform/core/Template.h"
#include "town/MissionCarrier.h"

namespace sv {

struct MissionKindInfo {
  MissionKind kind;         // defined by its challenge (BookScript::kKind); no two rows share one
  const char* dumpName;     // "kind" of a carrier in the state dump
  const char* signName;     // the child of a mission mark shown while a carrier holds it, drawn
                            // under that name in scenes/models/MissionSignModels.cpp
  const char* picture;      // its interface picture (platform/gfx/InterfaceIcons.cpp): on the Take
                            // button while held, on the map, in the town's help
  const char* helpName;     // what the town's help calls its pickup on the lawn ("a book")
  Template (*challenge)();  // the panel Take opens
};

// Every kind but None, in the order Take prefers them when several carriers are in reach.
std::span<const MissionKindInfo> MissionKinds();

// The row of `kind`; nullptr for None.
const MissionKindInfo* FindMissionKind(MissionKind kind);

// The position of `kind` in MissionKinds(); MissionKinds().size() for None.
std::size_t MissionKindIndex(MissionKind kind);

}  // namespace sv
