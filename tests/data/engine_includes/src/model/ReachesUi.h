#include "files/ui/CPicker.h"
