/*
 * Adds a tool's click mark through `Tips_Touch` and finds it again by name among the tool's direct
 * children, so no list of marks is kept here.
 */
#include "game/hints/ToolClickHint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/hints/Tips_Touch.h"

namespace {

engine::GameObject* FirstMark(const engine::GameObject& tool) {
    for (size_t i = 0; i < tool.childCount(); ++i) {
        engine::GameObject* c = tool.child(i);
        // A mark being destroyed stays a child until the frame ends; skipping it lets a second
        // `Remove` take the next one.
        if (c->name() == ToolClickHint::kName && !c->IsDestroying()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

void ToolClickHint::Show(engine::GameObject& tool, float height) {
    Tips_Touch::Instance().ShowChildObjectClick(tool, height);
}

bool ToolClickHint::Remove(engine::GameObject& tool) {
    engine::GameObject* mark = FirstMark(tool);
    if (mark == nullptr) {
        return false;
    }
    // Hidden now: the frame being drawn must not show a mark the child has just used.
    mark->SetActive(false);
    tool.engine().Destroy(*mark);
    return true;
}

bool ToolClickHint::Has(const engine::GameObject& tool) {
    return FirstMark(tool) != nullptr;
}
