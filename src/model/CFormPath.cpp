#include "model/CFormPath.h"

IMPLEMENT_SERIAL(CFormPath, CObject, CFormPath::kSchema)

CFormPath::CFormPath(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
