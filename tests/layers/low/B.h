// Uses A, which uses it.
#pragma once
#include "A.h"
