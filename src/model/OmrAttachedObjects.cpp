// Boxes and texts that belong to an OMR field: the view's rubber-band
// selection leaves them out, since they go with their field.

#include "model/CFormBox.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"

bool CFormBox::IsAttachedToOmrFields(const std::vector<CFormOMR*>& fields) const
{
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if ((*it)->attachedBoxes[0] == this || (*it)->attachedBoxes[1] == this)
            return true;
    return false;
}

bool CFormText::IsAttachedToOmrFields(const std::vector<CFormOMR*>& fields) const
{
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        const CFormOMR& field = **it;
        if (field.attachedText == this)
            return true;
        for (auto text = field.attachedTexts.rbegin(); text != field.attachedTexts.rend(); ++text)
            if (*text == this)
                return true;
    }
    return false;
}
