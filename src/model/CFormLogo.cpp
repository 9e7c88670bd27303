#include "model/CFormLogo.h"

IMPLEMENT_SERIAL(CFormLogo, CObject, CFormLogo::kSchema)

CFormLogo::CFormLogo(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
