#pragma once

// The size page's fitting of ups on the paper: rows, columns, gaps and
// margins under the VoruVod cutter's rules, and the first rule that could
// not be met. Kept apart from the multiple-up page's and the dialog's
// fitting, which differ from it on purpose.

#include <cstdint>

#include "job/ImportTemplateStructure.h"
#include "imposition/VoruVodLimits.h"
#include "platform/text/CString.h"

struct UpsOnPaperInput {
    int32_t paperWidth = 0;    // PW
    int32_t paperHeight = 0;   // PH
    int32_t designWidth = 0;   // DW
    int32_t designHeight = 0;  // DH
    int32_t bleed = 0;         // b, 0 when the Bleed box is off
    bool bleedBoxOn = false;
    int32_t minimumMargin = 0; // m
    bool feedAcross = false;   // F: odd paper orientation without long edge feed, or even with it
    bool showCutMark = false;  // S
    bool customising = true;   // K
    bool cutterRules = true;
    bool bleedOnly = false;    // called for a bleed change while the sheet is fixed
    bool sheetFixed = false;
    int32_t startRows = 1;     // the sheet's counts when either is above 1
    int32_t startColumns = 1;
    uint32_t templateType = kTemplateVoruVod;
    bool multiple = false;     // the page's value before the call
    int model = 0;             // "Voruvod Model"
    int32_t defaultBleed = 0;  // the main frame's, for the largest bleed
};

enum class UpsOnPaperOutcome {
    Fitted,
    // The minimum margin leaves no room: ask 15603; on Yes fit again with
    // no minimum margin, on No the fit failed.
    AskIgnoreMinimumMargin,
    // A cut (with bleed) is larger than the paper: `messageId` is shown.
    CutTooLarge,
};

// Limit codes: 1-8 as the fitting's reasons, 13 no arrangement in 12 rounds.
inline constexpr int kUpsLimitNoArrangement = 13;

struct UpsOnPaperResult {
    UpsOnPaperOutcome outcome = UpsOnPaperOutcome::Fitted;
    uint32_t messageId = 0;    // 15569-15572 with CutTooLarge
    int32_t rows = 1, columns = 1;
    int32_t gapH = 0, gapV = 0;
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int limitCode = 0;
    int32_t limitValue = 0;
    bool fitFailed = false;
    bool multiple = false;
    bool bleedEnabled = true;
    int32_t fittedWidth = 0, fittedHeight = 0;
    int rounds = 0;
    // With the cutter rules off: 15531 (fewer ups) or 15529 with the largest
    // bleed that still fits (`warningValue`).
    uint32_t warningId = 0;
    int32_t warningValue = 0;
};

UpsOnPaperResult FitUpsOnPaper(const UpsOnPaperInput& input);

// "%ux%u" of the rows and columns, "?" when a limit code is set.
CString ExpectedMultiUpText(const UpsOnPaperResult& result);

// The margins into the template: all four, or with the sheet's axis flag
// only top and bottom (odd paper orientation) or left and right.
void WriteFittedMargins(const UpsOnPaperResult& result, bool axisFlag, ImportTemplateStructure& templ);

// Half the smallest of the margins and, with several ups, the gaps; never
// more than the default bleed.
int32_t ComputeMaximumBleed(const UpsOnPaperResult& result, int32_t defaultBleed);
