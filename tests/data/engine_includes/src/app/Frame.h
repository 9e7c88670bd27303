#include "view/CDravikView.h"
