#pragma once

// The program's one multi-document template: which classes make a form's
// document, frame and view, and the strings of its file type.

#include <string_view>

#include "platform/runtime/CObject.h"

struct CDravikDocTemplate {
    unsigned resourceId = 3024;
    const CRuntimeClass* documentClass = nullptr;
    const CRuntimeClass* frameClass = nullptr;
    const CRuntimeClass* viewClass = nullptr;

    std::u16string_view windowTitle = u"";
    std::u16string_view documentName = u"Job";
    std::u16string_view newFileName = u"Kestrix/Miravel Job";
    std::u16string_view filterName = u"Kestrix/Miravel Jobs (*.hvj)";
    std::u16string_view filterExtension = u".HVJ";
    std::u16string_view fileTypeId = u"Kestrix-Miravel.hvj";
    std::u16string_view fileTypeName = u"HVJ Job";
};
