#include "model/CFormImage.h"

IMPLEMENT_SERIAL(CFormImage, CObject, CFormImage::kSchema)

CFormImage::CFormImage(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
