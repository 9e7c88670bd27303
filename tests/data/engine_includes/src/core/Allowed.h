#include "model/Reaches.h"
