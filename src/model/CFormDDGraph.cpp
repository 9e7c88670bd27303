#include "model/CFormDDGraph.h"

IMPLEMENT_SERIAL(CFormDDGraph, CObject, CFormDDGraph::kSchema)

CFormDDGraph::CFormDDGraph(OrvexDoc_struct*, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
}
