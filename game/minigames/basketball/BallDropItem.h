#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

/// On a ball: scatters little items behind it while it flies.
class BallDropItem : public engine::Component {
public:
    std::vector<std::string> _items;  // editor-set: templates, one picked at random for each item

    /// Starts dropping `num` items at `trans`'s position as it moves; they stop when this component goes.
    void StartDropItem(engine::Transform& trans, int num);

private:
    engine::Routine DropItem(engine::Weak<engine::GameObject> trans, int num);
};
