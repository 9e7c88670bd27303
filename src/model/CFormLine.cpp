#include "model/CFormLine.h"

IMPLEMENT_SERIAL(CFormLine, CObject, CFormLine::kSchema)

CFormLine::CFormLine(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
