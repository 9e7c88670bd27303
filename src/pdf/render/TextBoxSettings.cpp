#include "pdf/render/TextBoxSettings.h"

#include "model/CFormDataBox.h"

TextBoxSettings TextBoxSettingsOf(const CFormText& text)
{
    TextBoxSettings settings;
    settings.dataBox = AsDataBox(&text) != nullptr;
    settings.containerKind = text.frameKind;
    settings.containerPosition = text.frameCorner;
    settings.containerWidth = text.frameWidth;
    settings.containerHeight = text.frameHeight;
    settings.circleRadius = text.frameWidth / 2;
    settings.containerX = text.frameX;
    settings.containerY = text.frameY;
    return settings;
}
