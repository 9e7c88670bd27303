#include "platform/ui/UiSession.h"
#include "workspace/Workspace.h"
