#pragma once

#include "engine/core/Other.h"
#include "engine/ui/Panel.h"
