/*
 * Moves the runs of a text or a data box to fonts of another orientation, then tidies the
 * document's font table. Both entry points pass the result of their remap to one shared step,
 * which compacts at once or, when the option bit is set, only counts the pending work on the view.
 * A data box leaves that step out while an output run is active.
 */
#include "view/TurnedTextFonts.h"

#include "model/CompactDocumentFonts.h"
#include "model/DataFileState.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "view/CDravikView.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"

namespace {

// Option word 2: the caller compacts the fonts once after many remaps.
constexpr uint32_t kTurnedTextFontsDeferCompaction = 1u << 23;
constexpr int kTurnedTextFontsKindText = 5;
constexpr int kTurnedTextFontsKindDataBox = 4;

bool TurnedTextFontsDeferred()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[2] & kTurnedTextFontsDeferCompaction);
}

bool TurnedTextFontsOutputRun()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && workspace->m_DataState.outputRunActive;
}

void CompactOrDefer(OrvexDoc_struct& doc, CDravikView* view, bool changed, int kind)
{
    // Unchanged runs need neither branch. With deferral on and no view there is no counter to
    // raise, so nothing is done.
    if (changed && !TurnedTextFontsDeferred())
        CompactDocumentFonts(view, doc, kind);
    else if (changed && view)
        ++view->turns.deferredFontCompactions;
}

}  // namespace

bool RemapTextFontsToOrientation(CDC*, OrvexDoc_struct& doc, CDravikView* view, CFormText& text,
                                 const OrientedFontCache::Lookup& lookup)
{
    const bool changed = RemapTextRunFonts(doc, text, lookup);
    CompactOrDefer(doc, view, changed, kTurnedTextFontsKindText);
    return changed;
}

bool RemapDataBoxFontsToOrientation(CDC*, OrvexDoc_struct& doc, CDravikView* view, CFormDataBox& box,
                                    const OrientedFontCache::Lookup& lookup)
{
    const bool changed = RemapDataBoxRunFonts(doc, box, lookup);
    // Leaves before both compaction and counting, while the caller still learns whether runs
    // changed.
    if (TurnedTextFontsOutputRun())
        return changed;
    CompactOrDefer(doc, view, changed, kTurnedTextFontsKindDataBox);
    return changed;
}
