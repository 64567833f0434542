// The base of a component that is only data for others to read (models, cameras, interface
// widgets, colliders): the frame loop never visits it, since it has none of the frame hooks. A
// subclass that does have hooks of its own is visited as any component is.
//
//   class Model : public DataOnly<Model> { ... };
#pragma once

#include <typeinfo>  // Required for: typeid, to tell the class itself from a subclass

#include "platform/core/Component.h"

namespace sv {

template <class Self>
class DataOnly : public Component {
 protected:
  bool hasFrameHooks() const override { return typeid(*this) != typeid(Self); }
};

}  // namespace sv
