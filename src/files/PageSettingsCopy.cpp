#include "files/PageSettingsCopy.h"

#include "model/CDravikDoc.h"

namespace {

// A design file's document-kind code.
constexpr uint16_t kPageSettingsDesignKind = 22;

}  // namespace

void SavePageSettings(CDravikDoc& doc)
{
    CDravikDoc::SavedPageSettings& saved = doc.SavedPageSetup;
    saved.block = doc.PageSetupSettings;
    saved.outputLanguage = doc.OutputLanguage;
    saved.documentKind = kPageSettingsDesignKind;
    saved.orientationFixed = (doc.PageSetup.flags & MultiUpSettings_record::kOrientationFixed) != 0;
    // The document has no second kind code or first option bit to keep.
}

void RestorePageSettings(CDravikDoc& doc)
{
    const CDravikDoc::SavedPageSettings& saved = doc.SavedPageSetup;
    doc.PageSetupSettings = saved.block;
    doc.OutputLanguage = saved.outputLanguage;
    doc.DesignItems.pageCode = saved.documentKind;
    if (saved.orientationFixed)
        doc.PageSetup.flags |= MultiUpSettings_record::kOrientationFixed;
    else
        doc.PageSetup.flags &= ~MultiUpSettings_record::kOrientationFixed;
}
