// Reaches up to the higher layer through a path beside it.
#include "low/Low.h"

#include "../high/High.h"
