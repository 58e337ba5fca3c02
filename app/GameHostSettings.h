#pragma once

#include "engine/host/DesktopHost.h"

/// The desktop host's settings for this game: the object that carries the continue dialog and the
/// replies it answers to (the host bridge's names), this app's package, the makers' contacts. The run
/// adds the analytics file, its exit and its link opener.
engine::DesktopHostSettings GameHostSettings();
