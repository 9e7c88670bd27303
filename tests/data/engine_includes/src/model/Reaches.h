#include "model/Shape.h"
#include "app/CMainFrame.h"
