#include "richtext/TwoDBarcodeKind.h"

#include "model/CFormText.h"

int TwoDBarcodeKind(const CFormText& text)
{
    if (text.qrCode)
        return 5;
    if (text.pdf417 || text.pdf417Older)
        return 1;
    if (text.dataMatrix)
        return 3;
    if (text.aztec)
        return 6;
    if (text.usps4State)
        return 4;
    if (text.maxiCode)
        return 2;
    return 0;
}
