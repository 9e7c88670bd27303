#pragma once

// Rules the wizard's pages share on names, sizes and the bleed of a
// template: form names made .dtd files, the " Duplex" suffix, the page
// size text of an existing form, the bleed room between the ups, the bleed
// against the gaps, and the quarter turns of a template and of a page
// record.

#include <cstdint>
#include <optional>
#include <string_view>

#include "job/ImportTemplateStructure.h"
#include "model/MultiUpSettings_record.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// A name whose extension is not dtd (any case) gets ".dtd" in its place;
// true when the name changed. An empty name stays.
bool EnsureDtdExtension(CString& name);

// The design file a typed form name stands for: the ".dtd" extension and
// no character a file name cannot hold.
CString TypedFormFileName(CString typed);

// A name ending in " Duplex" (any case) loses it when `duplex` is off; one
// without it gains it when on.
CString SetDuplexSuffix(std::u16string_view name, bool duplex);

// The width and height texts of "3.5 x 2", "3.5x2", "12 X 18".
struct PageSizeTexts {
    CString width;
    CString height;
};
PageSizeTexts SplitPageSizeText(std::u16string_view text);

// True when the text's sizes, in whole dots, are the record's page size.
bool PageSizeTextMatchesRecord(OrvexDoc_struct& doc, const MultiUpSettings_record& record,
                               std::u16string_view text, uint32_t unit);
// The same for a design file of the forms folder; false when it is missing
// or cannot be read.
bool DesignFileMatchesPageSize(OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view text,
                               uint32_t unit);

// Half the smallest room around the ups (margins, gaps) for a bleed, and
// never more than the default bleed.
int32_t BleedRoomOfTemplate(const ImportTemplateStructure& templ, int32_t defaultBleed);

// A VoruVod template with several ups whose gaps are narrower than the
// bleed: the largest bleed that fits; nothing when the bleed fits.
std::optional<int32_t> BleedProposalForGaps(const ImportTemplateStructure& templ, int32_t designWidth,
                                            int32_t designHeight, int32_t bleed);

// L, l and p before "_<digits>" at the end become P, and P becomes L; true
// when the name changed.
bool ToggleTemplateOrientationLetter(CString& baseName);

// Rows and columns, the margins (a quarter turn), the multiple-up mode and
// the pitches of a template turned between portrait and landscape; with
// `formFlag` also the cutter form's letter and the feed code. The paper
// orientation code is turned and returned.
uint32_t RotateTemplateQuarterTurn(ImportTemplateStructure& templ, uint32_t paperOrientation, bool formFlag);

// Page and paper sizes exchanged, the portrait bit and the orientation
// bits turned a quarter.
void TurnSettingsRecordQuarter(MultiUpSettings_record& record);
