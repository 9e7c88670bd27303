// The data box's condition trees: stored as notation texts, copied, compared
// and freed with the box.

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"

void CFormDataBox::StoreTextConditions(CArchive& archive, CDravikDoc*)
{
    // TODO(conditions): the text-condition trees and their notation.
    archive << uint16_t{0};
}

void CFormDataBox::LoadTextConditions(CArchive& archive, CDravikDoc&)
{
    uint16_t count = 0;
    archive >> count;
    for (int i = 0; i < count; ++i)
        ReadArchiveString(archive);
}

void CFormDataBox::StoreRecordConditions(CArchive& archive, CDravikDoc*)
{
    archive << uint16_t{0};
}

void CFormDataBox::LoadRecordConditions(CArchive& archive, CDravikDoc&)
{
    uint16_t count = 0;
    archive >> count;
    for (int i = 0; i < count; ++i)
        ReadArchiveString(archive);
}

void CFormDataBox::FreeConditionTrees() {}

void CFormDataBox::AssignFrom(const CFormDataBox& source, bool copyPositions)
{
    if (this == &source)
        return;
    const uint16_t keptWork[2] = {workValues22[0], workValues22[1]};
    OCArray<value_unit> across = std::move(positionsAcross);
    OCArray<value_unit> down = std::move(positionsDown);
    *this = source;
    workValues22[0] = keptWork[0];
    workValues22[1] = keptWork[1];
    if (!copyPositions) {
        positionsAcross.RemoveAll();
        positionsDown.RemoveAll();
    }
    (void)across;
    (void)down;
}

bool CFormDataBox::IsSameAs(const CFormDataBox&, CDravikDoc&, bool, bool) const
{
    return false;
}
