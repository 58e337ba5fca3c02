#pragma once

namespace engine {
class GameObject;
}  // namespace engine

/// The pulsing click mark that a tool of the dental levels (or any object the child must tap) carries until
/// it is used: a child "提示" made by `Tips_Touch::ShowChildObjectClick`. Every tool shows and removes its
/// mark through here, so that a mark always goes the same way and a tool used twice in a frame loses one
/// mark per use.
class ToolClickHint {
public:
    /// The name of the mark's object under the tool.
    static constexpr const char* kName = "提示";

    /// Shows a mark `height` world units above the tool's origin (it moves with the tool).
    static void Show(engine::GameObject& tool, float height);
    /// Removes the tool's first mark, hidden at once and gone at the end of the frame. False when the tool
    /// carries none (then nothing happens).
    static bool Remove(engine::GameObject& tool);
    /// Whether the tool carries a mark that is not on its way out.
    static bool Has(const engine::GameObject& tool);
};
