#pragma once

// An up as the record walk leaves it for drawing: where it goes, the run
// values the page services read for it, the list it draws and its record.
// Drawing it needs nothing more of the walk, so it may be drawn after the
// walk has moved on, by another generator than the walk's.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "data/UpEffects.h"
#include "data/UpRecord.h"
#include "pdf/render/DrawingErrors.h"
#include "platform/archive/OCArray.h"

class CPDFGenerator;
struct _form_record;
struct s_FormArrayElements;

// The run values the walk sets for an up; the rest of the generator's run
// values are drawing's own.
struct UpRunPlace {
    int32_t originX = 0;  // dots
    int32_t originY = 0;
    int32_t shiftX = 0;  // the rest of the exact place, internal units
    int32_t shiftY = 0;
    int32_t recordIndex = 0;
    int32_t up = 0;
    int32_t pageCounter = 0;
    int32_t formOrientation = 0;
    int32_t columnCounter = 0;
    int32_t rowCounter = 0;
    int32_t pageRotation = 0;
    int32_t sheetCounter = 0;
};

struct PlannedUp {
    UpRunPlace place;
    const _form_record* form = nullptr;
    RunErrorPlace errorPlace;
    OCArray<s_FormArrayElements>* order = nullptr;
    // The job form whose captured static content lies under the up; -1 none.
    int32_t capturedForm = -1;
    int32_t formWidth = 0;  // dots
    int32_t formHeight = 0;
    // The stamp, sheet label, tinted-colour layer and crop marks go on the
    // sheet with the up (not when it is composed on a page to be captured).
    bool sheetMarks = true;
    UpRecord record;
    // What drawing it changed that the walk sees, once it is drawn.
    UpEffects effects;
};
// Ups move between the walk's plans, the workers and the spares kept for
// the next sheets; a copy there would copy every record's merged runs.
static_assert(std::is_nothrow_move_constructible_v<PlannedUp> && std::is_nothrow_move_assignable_v<PlannedUp>);

// A sheet as the walk leaves it: its new page, if it needs one, and its
// ups in the order they were placed.
struct SheetPlan {
    bool newPage = false;
    int32_t width = 0;  // the page's exact size, internal units
    int32_t height = 0;
    RunErrorPlace pagePlace;
    std::vector<PlannedUp> ups;
    bool empty() const { return !newPage && ups.empty(); }
};

// The run values of the up `generator` stands at.
UpRunPlace TakeUpRunPlace(const CPDFGenerator& generator, int32_t shiftX, int32_t shiftY);

// Draws the up with `generator`; `composed` runs once its objects are
// drawn, still from the up's record.
void DrawPlannedUp(CPDFGenerator& generator, PlannedUp& up, const std::function<void()>& composed = {});

// Draws the sheet with `generator`: its page added, then its ups.
void DrawSheetPlan(CPDFGenerator& generator, SheetPlan& sheet);
