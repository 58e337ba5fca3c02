#pragma once

namespace engine {
class Engine;
}

/// Stand-ins for the scenes that are not built yet: each shows its name and buttons that lead on through
/// the loading screen, so the whole road from the entrance to every level can be walked. Every
/// placeholder logs "placeholder scene <name>" when it opens.
void RegisterPlaceholderScenes(engine::Engine& engine);
