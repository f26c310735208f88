// The higher layer, which may use the lower.
#pragma once
#include "low/Low.h"
