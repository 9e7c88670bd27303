#pragma once

// The ribbon's paper-size commands: the presets, A5, the items of the Page
// Size dialog's list (standard sizes and envelopes) and a custom size, set
// on a page-setup record (the job's multi-up record or the page's).

#include <cstdint>
#include <optional>

#include "model/PaperSizes.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;
class JobWindowState;
struct MultiUpSettings_record;
struct OrvexDoc_struct;

inline constexpr int32_t kA5ShortSide = 1748032;  // internal units, 148 x 210 mm
inline constexpr int32_t kA5LongSide = 2480315;

// The paper code of a preset command; nothing for another id.
std::optional<int> PaperPresetCode(unsigned commandId);
// Page Size list items 0-16 are standard codes; 17-26 envelopes (custom
// sizes, long side first); 27 is the size entered.
std::optional<int> PageSizeListCode(int item);
std::optional<PaperSides> EnvelopeSize(int item);

// The record's paper code (the fifth bit included).
int GetCurrentPaperSizeCode(const MultiUpSettings_record& record);
// Writes a standard size; false (nothing changed) when the record already
// has that size. The width is the short side of a portrait record.
bool SetPaperSizeByCode(OrvexDoc_struct& doc, MultiUpSettings_record& record, int code);
// Code 16 with the given sides; false when the size is already that.
bool SetCustomPaperSize(OrvexDoc_struct& doc, MultiUpSettings_record& record, int32_t longSide, int32_t shortSide);

// A5 (148 x 210 mm) as a custom size on the job's paper record, asked
// first on a finishing-equipment template and kept in the job's undo;
// false (nothing done) without a job, when it is A5 already or on No.
bool SetA5PaperSize(CDravikDoc& doc, JobWindowState& jobWindow);

// Whether writing the standard size `code` changes the record's size.
bool PaperSizeByCodeChanges(const MultiUpSettings_record& record, int code);

// The design files (extension DTD) the job's first form names on its front
// and back when the job was made from a finishing-equipment template
// (kinds 5 and 7 to 10); empty otherwise.
CStringArray FinishingTemplateForms(const CVplJob& job);
