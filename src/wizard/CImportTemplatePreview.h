#pragma once

// "Template Preview": the small modeless window beside the template wizard
// that paints the template being chosen or edited. It only draws.

#include "imposition/TemplatePreview.h"
#include "platform/ui/CDialog.h"

class CImportTemplateChoose;
struct OrvexDoc_struct;

class CImportTemplatePreview : public CDialog {
public:
    static constexpr UINT IDD = 390;
    static constexpr UINT kPlaceholder = 1225, kLegend = 1537;

    CImportTemplatePreview(OrvexDoc_struct& document, CImportTemplateChoose* ownerPage);

    TemplatePreviewValues Values;
    bool TitleStale = true;
    // Taken from the placeholder when the window opens (client pixels).
    CRect DrawArea;
    // What the last paint found (the sheet's quarter turn reads its side).
    TemplatePreviewPaint LastPaint;

    // New values: the title is rebuilt and the window repainted.
    void Show(const TemplatePreviewValues& values);
    void Paint(CDC& dc);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    // Closing the window clears the choice page's "Show Preview".
    void OnCancel() override;

private:
    LRESULT OnPaintMessage(WPARAM dc, LPARAM);

    OrvexDoc_struct& document_;
    CImportTemplateChoose* ownerPage_;
};
