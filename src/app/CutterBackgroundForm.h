#pragma once

// The cutter background form a VoruVod or Triumph template is drawn over
// when the template names none, and the feed side a VoruVod template takes
// when it gives none.

#include <cstdint>

struct ImportTemplateStructure;
struct OrvexDoc_struct;

// Names `layoutForm1` after the template's paper, orientation letter and the
// paper's default number, or the variant numbered 5 when no such form is in
// the forms folder. False (nothing named) for a paper without cutter forms.
bool AssignCutterBackgroundForm(const OrvexDoc_struct& doc, ImportTemplateStructure& templ);

// A VoruVod template without a feed value: 1 when its sheet orientation's
// parity and its long-edge flag agree, else 2. Returns the feed value.
int32_t ApplyVoruVodFeedDefault(ImportTemplateStructure& templ);
