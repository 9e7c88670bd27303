// Every colour command of the design view ends here: the colour goes into
// the document colour table and the right slot of each selected object
// points at it.

#include <memory>

#include "app/CMainFrame.h"
#include "model/CompactDocumentColors.h"
#include "model/DocColorSlots.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// "CMYK Default": option word 2, bit 18.
constexpr uint32_t kSelectionColoursCmykDefault = 1u << 18;
constexpr uint32_t kSelectionColoursRibbonText = 32711;

// Points `slot` at the colour; true when the slot number or its CMYK form
// changed. A new slot in a colour document without its black and white
// yet adds them.
bool SelectionColoursTakeSlot(CDravikDoc& doc, uint8_t& slot, uint32_t value, int tint, bool cmyk)
{
    const uint8_t old = slot;
    const bool oldCmyk = IsDocColorCmyk(doc, old);
    const int16_t countBefore = doc.Colours.colorCount;
    ColorReference ref;
    FindOrAddDocColor(doc, false, value, ref, tint, cmyk);
    slot = ref.slot;
    bool changed = slot != old || cmyk != oldCmyk;
    if (doc.Colours.colorCount > countBefore && doc.ColourSettings.colorMode != kColorModeMonochrome
        && (doc.DocumentFlags & CDravikDoc::kDefaultColorsAdded) == 0) {
        doc.AddDefaultColors();
        changed = true;
    }
    return changed;
}

// Run 0 takes the colour and its own-colour flag; later runs with a colour
// of their own take it too, the others follow run 0.
bool SelectionColoursRecolourRuns(CDravikDoc& doc, OCArray<text_data_record>& runs, uint32_t value, int tint,
                                  bool cmyk)
{
    bool changed = false;
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (i > 0 && !run.SetsColour())
            continue;
        uint8_t slot = run.ColourSlot();
        const bool hadOwn = run.SetsColour();
        changed = SelectionColoursTakeSlot(doc, slot, value, tint, cmyk) || changed || !hadOwn;
        run.colour = (run.colour & ~0xFFu) | slot;
        run.flags |= text_data_record::kSetsColour;
    }
    return changed;
}

}  // namespace

bool ViewSelectionFormat::ColourTargetAccepts(int kind, bool textOnly, bool border, bool fill)
{
    const bool textKind = IsTextObjectKind(kind) || IsOmrFieldKind(kind);
    const bool borderKind = (kind >= KindLine && kind <= KindDataBox) || IsPictureKind(kind) || IsOmrFieldKind(kind);
    const bool fillKind = (kind >= KindBox && kind <= KindDataBox) || IsOmrFieldKind(kind);
    return (!textOnly || textKind) && (!border || borderKind) && (!fill || fillKind);
}

bool ViewSelectionFormat::ApplyColourToObject(CDravikDoc& doc, int kind, CObject* object, bool cmykFlag, int tint,
                                      uint32_t rgb, uint32_t cmyk, bool border, bool fill)
{
    if (!object)
        return false;
    const uint32_t value = cmykFlag ? cmyk : rgb;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    bool changed = false;
    const ColourSlotTaker take = [&](uint8_t& slot) {
        return SelectionColoursTakeSlot(doc, slot, value, tint, cmykFlag);
    };
    if (IsDataBoxKind(kind)) {
        auto& box = *static_cast<CFormDataBox*>(object);
        if (fill || border) {
            // A data box has no frame colours of its own: the command is
            // greyed on it, and nothing changes here.
        } else {
            // Its text colour lives in the template runs: they are recoloured
            // and shown again, then merged for the current record.
            changed = SelectionColoursRecolourRuns(doc, box.runs, value, tint, cmykFlag);
            doc.WindowMerged().Forget(box);
            // The merge takes a conditional box's branch for the record itself.
            if (Workspace* workspace = GetWorkspace()) {
                DocumentRecord record(doc, *workspace);
                MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), box,
                                     view_.editingInPlace);
            }
        }
        view_.InvalidateObjectRect(*dc, &box.displayRect);
    } else if (IsPlainTextKind(kind)) {
        auto& text = *static_cast<CFormText*>(object);
        changed = SelectionColoursRecolourRuns(doc, text.runs, value, tint, cmykFlag);
        view_.fonts.RedrawTextObject(*dc, doc, &text);
    } else if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind)) {
        changed = behaviour->TakeColour(*object, fill, take);
        // A picture's frame is repainted with the selection.
        if (behaviour->IsShape())
            view_.InvalidateObjectRect(*dc, &behaviour->DisplayRect(*object));
    }
    return changed;
}

bool ViewSelectionFormat::ApplyColourToSelection(CDravikDoc& doc, uint32_t rgb, uint32_t cmyk, bool textOnly, bool border,
                                         bool cmykFlag, int tint, bool fill)
{
    const bool targeted = textOnly || border || fill;
    bool changed = false;
    if (view_.editingInPlace && !fill) {
        view_.inPlaceText.inPlaceEditor.Control().SetColour(rgb);
        changed = true;
    } else if (view_.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty()) {
        OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
        for (int i = 0; i < members.GetSize(); ++i) {
            const int kind = members[i].kind;
            if (targeted && !ColourTargetAccepts(kind, textOnly, border, fill))
                continue;
            changed = ApplyColourToObject(doc, kind, members[i].object, cmykFlag, tint, rgb, cmyk, border, fill)
                || changed;
        }
    } else if (view_.selectedObject && (!targeted || ColourTargetAccepts(view_.selectedKind, textOnly, border, fill))) {
        changed = ApplyColourToObject(doc, view_.selectedKind, view_.selectedObject, cmykFlag, tint, rgb, cmyk, border, fill);
    }
    if (!changed)
        return false;
    CompactDocumentColors(doc);
    doc.SetModifiedFlag(true);
    return true;
}

void ViewSelectionFormat::OnTextColour()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame || !view_.textFormatting.SelectionCarriesText(nullptr))
        return;
    const uint32_t colour = frame->GetRibbonColorButtonColor(kSelectionColoursRibbonText);
    if (colour == 0xFFFFFFFFu)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    ApplyColourToSelection(*doc, colour, kNoCmykValue, false, false, false, 0, false);
    view_.rendering.InvalidateSelection();
}

uint32_t ViewSelectionFormat::GetSelectionColorForDialog(CDravikDoc& doc, int which, bool& cmyk, int* tint)
{
    cmyk = false;
    int kind = view_.selectedKind;
    CObject* object = view_.selectedObject;
    if (view_.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty()) {
        kind = doc.GroupMembers[0][0].kind;
        object = doc.GroupMembers[0][0].object;
    }
    std::optional<int> slot;
    const auto textColour = [&](const CFormText& text) -> std::optional<int> {
        if (!text.runs.IsEmpty() && text.runs[0].SetsColour())
            return text.runs[0].ColourSlot();
        return std::nullopt;
    };
    bool textDefault = false;
    if (object) {
        if (IsTextObjectKind(kind)) {
            // While edited in place the editor's text at the caret answers.
            if (view_.editingInPlace) {
                if (tint)
                    *tint = GetDocColorTint(doc, 0);
                const platform::RichEditControl& editor = view_.inPlaceText.inPlaceEditor.Control();
                const auto font = editor.FontInfo(editor.FontAtCaret());
                return font ? font->rgb : 0;
            }
            // A data box has no frame colours: its text colour answers.
            slot = textColour(*static_cast<CFormText*>(object));
            textDefault = !slot;
        } else if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind)) {
            slot = behaviour->DialogColourSlot(*object, which == 2);
        }
    }
    if (textDefault) {
        if (tint)
            *tint = GetDocColorTint(doc, 0);
        const Workspace* workspace = GetWorkspace();
        if (workspace && (workspace->m_Preferences.OptionWords[2] & kSelectionColoursCmykDefault) != 0) {
            cmyk = true;
            return kCmykBlack;
        }
        return kRgbBlack;
    }
    const int used = slot.value_or(0);
    if (tint)
        *tint = GetDocColorTint(doc, used);
    if (!slot)
        return 0;
    cmyk = IsDocColorCmyk(doc, used);
    return GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(used), 0, 0, 0}, cmyk);
}
