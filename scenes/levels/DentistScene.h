#pragma once

namespace engine {
class Engine;
}

/// "牙医游戏": the dentist level, the fourth of the path. A patient's open mouth with two cavities to drill,
/// numb, and fill, and two bad teeth to pull and replace; the dentist's left hand brings each tool, a tray
/// brings the good teeth and a gear screws them down.
void RegisterDentistScene(engine::Engine& engine);
