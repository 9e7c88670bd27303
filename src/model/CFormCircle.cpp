#include "model/CFormCircle.h"

IMPLEMENT_SERIAL(CFormCircle, CObject, CFormCircle::kSchema)

CFormCircle::CFormCircle(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
