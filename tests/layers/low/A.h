// Uses B, which uses it.
#pragma once
#include "low/B.h"
