/*
 * Numbers the text objects and data boxes of the selection or the document, so that a caller can
 * step through them by raising n from 0 until null comes back.
 */
#include "richtext/TextObjectScope.h"

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"

CFormText* FindSelectedTextObject(CDravikDoc& doc, int n)
{
    const auto& selection = doc.GroupMembers[0];
    for (int i = 0; i < selection.GetSize(); ++i) {
        if (selection[i].kind != 5 && selection[i].kind != 4)
            continue;
        // Only matching entries lower n: for kinds 4, 9, 5, n = 1 gives the third entry.
        if (n-- == 0)
            return dynamic_cast<CFormText*>(selection[i].object);
    }
    return nullptr;
}

CFormText* FindTextObject(CDravikDoc& doc, int n, bool skip)
{
    if (n < 0)
        return nullptr;
    for (CFormText* text : doc.ListOf<CFormText>().Objects())
        if (n-- == 0)
            return text;
    // By now n is reduced by the number of texts: with three texts, n = 4 gives the second box.
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (skip && IsFieldBox(box))
            continue;
        if (n-- == 0)
            return box;
    }
    return nullptr;
}

// No text is kept as a field box: the design file holds no such flag.
bool IsFieldBox(const CFormText*) { return false; }
