#pragma once

// The file-open dialog of background images. With a data file (or
// background printing) it offers the printing image, "Print Same" and, for
// PDF files, the page number, which may name a data field.

#include "platform/text/CString.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageMap.h"

struct OrvexDoc_struct;

class CImportBackgroundImage : public CFileDialog {
public:
    static constexpr UINT kExtraTemplate = 30163;
    static constexpr UINT kPrintingImage = 2642;
    static constexpr UINT kPrintingImageCaption = 225;
    static constexpr UINT kPrintSame = 4057;
    static constexpr UINT kPage = 4227;
    static constexpr UINT kPageCaption = 4228;
    static constexpr UINT_PTR kFieldTimer = 19;

    // `withExtras`: the document names a data file or prints backgrounds.
    CImportBackgroundImage(OrvexDoc_struct* doc, bool withExtras, const CString& defaultExt, const CString& fileName,
                           const CString& filter, CWnd* parent = nullptr);

    CString printingImage;
    int printSame = 0;
    CString pageText = u"1";
    CString chosenFileName;
    bool showPrintingImage = true;
    CStringArray fieldNames;  // data fields and variables offered as the page

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    void OnFileNameChange() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void ShowPageControls();
    void RunPendingTimer();
    void OnPrintSame();
    void OnPrintingImageChosen();
    void OnPageFieldChosen();
    void OnPageTyped();

    OrvexDoc_struct* doc_ = nullptr;
    bool withExtras_ = false;
    bool timerPending_ = false;
    bool ready_ = false;
};
