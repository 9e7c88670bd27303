#include "data/PageRefreshState.h"

#include "media/CImageSuper.h"

PageRefreshState::PageRefreshState() = default;
PageRefreshState::~PageRefreshState() = default;
