/*
 * Releases a created object's data once; stock objects are refused.
 */
#include "platform/gdi/CGdiObject.h"

bool CGdiObject::DeleteObject() {
  if (!created_ || stock_) return false;
  Release();
  created_ = false;
  return true;
}
