#pragma once

#include "platform/core/Template.h"

namespace sv {

// The build menu (BuildCanvas) as a modal screen "BuildMenu", cloned under the town
// interface's panel parent. On a cream panel: a title banner holding the money ("Text_Money"
// beside a coin), six buy cards in two rows ("Button_House", "Button_Car", "Button_Cat",
// "Button_Dog", "Button_Tree_1", "Button_Tree_2"), each with its picture ("Picture") over its
// price ("PricePill" with a coin and "Text_Price"), and "Button_Back" at the bottom. A greyed
// card keeps its picture and price, faded, so a child still sees what it was.
Template BuildMenuTemplate();

}  // namespace sv
