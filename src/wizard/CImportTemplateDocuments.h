#pragma once

// "Import PDF Document/Background Images": the PDF document and page range
// of a PDF template, or the background and print images of the two sides.

#include <cstdint>

#include "platform/ui/CPropertyPage.h"

class CImportTemplatePropSheet;

class CImportTemplateDocuments : public CPropertyPage {
public:
    static constexpr UINT IDD = 30113;
    static constexpr UINT kTemplateName = 3848, kPdf = 3841, kPageRange = 3860, kFrontImage = 3843,
                          kFrontPrint = 3849, kBackImage = 3845, kBackPrint = 3851, kPageFormat = 3847,
                          kPageFormatLabel = 3838, kSameFront = 4022, kSameBack = 4023, kBrowsePdf = 3842,
                          kBrowseFront = 3844, kBrowseFrontPrint = 3850, kBrowseBack = 3846,
                          kBrowseBackPrint = 3853;

    CImportTemplateDocuments();

    CString TemplateName;
    CString PdfDocument;
    CString PageRange = u"1-9999";
    CString FrontImage, FrontPrint, BackImage, BackPrint;
    int PageFormat = 0;
    int SameFront = 0, SameBack = 0;
    bool Initialised = false;

    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CImportTemplatePropSheet& Sheet() const;
    bool PdfMode() const;
    void PostFinishState();
    void EnableControls();
    void OnNameChange(UINT id);
    // A name chosen, typed or browsed for the combo `id`.
    void TakeName(UINT id, const CString& name);
    // "...": a file for the combo the button stands beside.
    void OnBrowse(UINT button);
    void OnSameFront() { OnSameAs(true); }
    void OnSameBack() { OnSameAs(false); }
    void OnSameAs(bool front);
    void OnPageFormat();
};
