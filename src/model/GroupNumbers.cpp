#include "model/GroupNumbers.h"

#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"

namespace {

template <typename Object>
void ClearGroupNumberInList(const FormObjectList<Object>& list, int number)
{
    for (Object* object : list.Objects()) {
        if (object->groupNumber == number)
            object->groupNumber = 0;
    }
}

}  // namespace

void ClearGroupNumber(CDravikDoc& doc, int number)
{
    ClearGroupNumberInList(doc.ListOf<CFormLine>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormBox>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormCircle>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormPath>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormText>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormLogo>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormImage>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormDataBox>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormDDGraph>(), number);
    ClearGroupNumberInList(doc.ListOf<CFormOMR>(), number);
}

int FirstMemberGroupNumber(const CDravikDoc& doc)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (members.IsEmpty())
        return 0;
    const int kind = members[0].kind;
    if (kind < KindLine || kind > KindImage || kind == KindLogo)
        return 0;
    const uint8_t* number = GroupNumberOf(members[0].object, kind);
    return number ? *number : 0;
}

int NextGroupNumber(int last)
{
    const int next = (last + 1) % 256;
    return next == 0 ? 1 : next;
}
