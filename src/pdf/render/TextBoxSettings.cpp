#include "pdf/render/TextBoxSettings.h"

#include "model/CFormDataBox.h"

TextBoxSettings TextBoxSettingsOf(const CFormText& text)
{
    TextBoxSettings settings;
    const CFormDataBox* box = AsDataBox(&text);
    settings.dataBox = box != nullptr;
    // "Reduce to Fit Tied Object": the text shrinks into the box it is tied to.
    settings.fitToBox = box != nullptr && box->reduceToFit != 0;
    settings.containerKind = text.frameKind;
    settings.containerPosition = text.frameCorner;
    settings.containerWidth = text.frameWidth;
    settings.containerHeight = text.frameHeight;
    settings.circleRadius = text.frameWidth / 2;
    settings.containerX = text.frameX;
    settings.containerY = text.frameY;
    return settings;
}
