#include "platform/text/CString.h"
#include "model/Clean.h"
