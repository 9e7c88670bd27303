#include "model/CFormGroup.h"

IMPLEMENT_DYNCREATE(CFormGroup, CObject)
