/*
 * Defines both members where CImageSuper is complete, as unique_ptr's deleter needs.
 */
#include "data/PageRefreshState.h"

#include "model/CImageSuper.h"

PageRefreshState::PageRefreshState() = default;
PageRefreshState::~PageRefreshState() = default;
