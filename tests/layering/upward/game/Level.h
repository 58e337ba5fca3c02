#pragma once

#include "engine/ui/Panel.h"
