/*
 * Gives a text without a name one built from the document's file name and a running counter, and
 * drops a text's column record.
 */
#include "model/CFormText.h"

#include "core/FileNames.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Format.h"

uint16_t CFormText::MakeFrameName(OrvexDoc_struct& doc)
{
    if (!name.empty())
        return nameWord;
    CString base = SplitFileExtension(FileNamePart(doc.DocumentPath)).name;
    if (base.empty())
        base = u"FRAME";
    const uint16_t k = doc.FrameCounter;
    // Counter 3 gives nameWord 0x0300 and, without a file name, FRAME:3.
    nameWord = static_cast<uint16_t>(k << 8);
    name = platform::Format(u"%s:%u", base, static_cast<unsigned>(k));
    doc.FrameCounter = static_cast<uint16_t>(k + 1);
    return nameWord;
}

void CFormText::ReleaseColumnRecord()
{
    columns.reset();
    columnWidthOn = 0;
}
