#pragma once

#include "engine/core/Base.h"
#include "game/Level.h"
