/*
 * Holds the definition of the global preferences object.
 */
#include "app/Preferences.h"

Preferences_record g_Preferences;
