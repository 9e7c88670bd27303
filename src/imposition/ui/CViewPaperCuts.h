#pragma once

// "View Paper Cuts": where the cutter cuts the job's sheet, listed in a
// chosen unit beside the paper and finished sizes, and exported to CSV.

#include <cstdint>
#include <vector>

#include "imposition/PaperCuts.h"
#include "platform/ui/CDialog.h"

class CDravikDoc;
class CVplJob;

class CViewPaperCuts : public CDialog {
public:
    static constexpr UINT IDD = 1079;
    static constexpr UINT kHorizontal = 4091, kVertical = 4092, kUnits = 4093, kPaperWidth = 4094,
                          kPaperHeight = 4095, kFinishWidth = 4096, kFinishHeight = 4097, kTemplateLabel = 1504,
                          kTemplateNumber = 1097, kTemplateType = 1098, kTemplateText = 4106, kExportChoice = 1512,
                          kExport = 1511;

    CViewPaperCuts(CDravikDoc& doc, CWnd* parent = nullptr);

    // Set by the opening command.
    PaperCutsInput Input;
    CString JobName;
    uint32_t Unit = kCutUnitInch;
    uint32_t ExportChoice = 0;
    CString TemplateText, TemplateNumberText, TypeText;
    int32_t CutterType = 0;
    bool Miravel = false;

    // The lists as shown, in the unit.
    std::vector<CString> HorizontalTexts, VerticalTexts;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    // Fills both lists and the four size edits.
    void ComputePaperCuts();

private:
    void OnUnits();
    void OnExportChoice();
    void OnExport();

    CDravikDoc& doc_;
};

// What the dialog computes from: the job's sheet, margins, gaps and ups,
// and the document's up size; the bleed only with an open project.
PaperCutsInput PaperCutsInputOf(CDravikDoc& doc, const CVplJob& job, bool projectOpen);

// The main frame's paper-cuts command: the dialog for the job.
void RunViewPaperCuts(CDravikDoc& doc, const CVplJob& job);
