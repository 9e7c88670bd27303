#include "core/Climbs.h"
