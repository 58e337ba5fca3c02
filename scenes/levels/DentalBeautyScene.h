#pragma once

namespace engine {
class Engine;
}

/// "牙齿美容": the dental-beauty level, the last of the path. An open mouth with three chipped lower teeth:
/// the tray brings the three broken pieces to set in their gaps, a laser bonds them, then the tray brings
/// three sets of braces (strawberry, sun, star); one set goes on the crooked teeth and a gear turned round
/// and round straightens them.
void RegisterDentalBeautyScene(engine::Engine& engine);
