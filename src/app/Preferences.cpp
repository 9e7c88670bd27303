#include "app/Preferences.h"

Preferences g_Preferences;
