// Bullets and numbering of texts and data boxes: the toggles, the styles of
// the bullet menus, and inserting, restyling and removing the bullet runs.

#include <algorithm>

#include "app/CMainFrame.h"
#include "data/DataBoxMeasure.h"
#include "model/FontLookup.h"
#include "model/FontMetrics.h"
#include "fonts/FontSlots.h"
#include "model/FormObjectBehaviour.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/ui/CCmdUI.h"
#include "richtext/FormatBulletNumber.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

using BulletRun = text_data_record;


// Styles 0-6 are symbols and index kBulletSymbols. The value -1, used for no bullets, fits neither
// this test nor the next.
bool IsBulletSymbolStyle(int style) { return style >= 0 && style <= 6; }
// Styles 7-10 are numberings; BulletStyleOfCommand adds the same 7 to the offset of a numbering
// command.
bool IsBulletNumberStyle(int style) { return style >= 7 && style <= 10; }

// Keeps the two length fields in step with the text. They hold 16 bits and stop at 65535, so a
// text of 70000 characters gets 65535 in both. The text comes by value, so a string built from the
// run's own text can be handed in.
void SetBulletRunText(BulletRun& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
    run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
}

// Run i starts a paragraph: the first run, and every run after a line end
// that is no joined marker of a wrapping object.
bool StartsBulletParagraph(const CFormText& text, const OCArray<BulletRun>& runs, int i)
{
    if (i == 0)
        return true;
    const BulletRun& before = runs[i - 1];
    // Without a hard line end before it, a run continues its paragraph. An inserted bullet run
    // carries none, so the text behind a bullet is not taken for another paragraph.
    if ((before.flags & BulletRun::kHardLineEnd) == 0)
        return false;
    // After a run with both line end flags the answer depends on the object: with a column width
    // on, the text flows on and no paragraph starts; without one, it does.
    return !(text.columnWidthOn && (before.flags & BulletRun::kSoftLineEnd) != 0);
}

// The main frame's workspace comes first and GetWorkspace is used when there is no frame. The
// result can be null, which the callers test.
Workspace* BulletWorkspace()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->m_Workspace : GetWorkspace();
}

// Without a workspace this is style 0, the first symbol.
int CurrentBulletStyle()
{
    const Workspace* workspace = BulletWorkspace();
    return workspace ? workspace->m_BulletActive : 0;
}

// Null for any object that is no text, so the callers need this one test before they use the
// pointer.
CFormText* SelectedBulletText(CObject* object, int kind)
{
    return object && IsTextObjectKind(kind) ? static_cast<CFormText*>(object) : nullptr;
}

// The style the object's bullets were made with; -1 when none is stored.
int StoredBulletStyle(const CFormText& text) { return text.bulletDefinition - 1; }

// The font of the first run, font 1 when it sets none.
int BulletFirstRunFont(const CFormText& text, int index)
{
    // An index behind the last run gives font 1 too, which lets callers ask without testing the
    // size of the array.
    return index < text.runs.GetSize() && text.runs[index].SetsFont() ? text.runs[index].fontNumber : 1;
}

// "Wingdings" in the size of `sizeFont` and the object's orientation, found
// or defined; the lookup's number when it cannot be defined.
int BulletSymbolFont(CDravikDoc& doc, const CFormText& text, int sizeFont)
{
    // A number outside the slots or an empty slot leaves no record, and the size then falls back
    // to 12.
    const font_record* record = sizeFont >= 0 && sizeFont < kFontSlotCount ? doc.FontTable.fontSlots[sizeFont] : nullptr;
    const CString size = record ? FormatHundredths(record->pointSize) : CString(u"12");
    // The name is put together from the font, the size and an orientation letter. The mask keeps
    // the index within 0-3.
    const CString name = u"Wingdings" + size + u"-" + CString(1, kOrientationLetters[text.fontOrientation & 3]);
    int number = FindFontNumber(doc, name);
    // The number found counts only within the fonts in use; otherwise the font is defined under
    // the same name.
    if (number >= 1 && number <= doc.FontTable.fontCount)
        return number;
    const int defined = DefineFontSlot(doc, name, false, false, true);
    if (defined > 0)
        return defined;
    // Not definable: the bullets keep the paragraph's own font rather than
    // pointing at an empty slot.
    return sizeFont;
}

// The first number a numbering style writes, or the symbol and a blank.
CString BulletTextOfStyle(int style)
{
    if (IsBulletSymbolStyle(style))
        return CString{kBulletSymbols[style], u' '};
    // The counter is handed over by reference and starts at 0, so this is the text of the first
    // paragraph.
    int counter = 0;
    return FormatBulletNumber(counter, style);
}

// Bullet runs before every paragraph of one run array.
void InsertBulletRuns(const CFormText& text, OCArray<BulletRun>& runs, BulletRun bullet, int style)
{
    // The font in force is carried along here, because a run that sets none goes on in the font of
    // the runs before it.
    int lastFont = 1;
    int counter = 0;
    for (int i = 0; i < runs.GetSize(); ++i) {
        const bool starts = StartsBulletParagraph(text, runs, i);
        BulletRun& run = runs[i];
        if (!starts) {
            if (run.SetsFont())
                lastFont = run.fontNumber;
            continue;
        }
        // The bullet takes the paragraph's colour. Flag and value are set together, so a colour
        // from the paragraph before does not stay behind.
        bullet.flags = (bullet.flags & ~BulletRun::kSetsColour) | (run.flags & BulletRun::kSetsColour);
        bullet.colour = run.colour;
        // The counter moves on with each paragraph. A symbol is the same everywhere and keeps the
        // text the caller gave.
        if (IsBulletNumberStyle(style))
            SetBulletRunText(bullet, FormatBulletNumber(counter, style));
        // The paragraph keeps the font it had, not the bullet's.
        if (!run.SetsFont()) {
            // Needed because the bullet in front sets a font of its own. If the first paragraph
            // sets font 3 and the second none, the second gets font 3 written into it; otherwise
            // it would go on in the bullet's font.
            run.flags |= BulletRun::kSetsFont;
            run.fontNumber = static_cast<int16_t>(lastFont);
        }
        lastFont = run.fontNumber;
        // The insertion moves the paragraph to i + 1, and the extra step passes over it: a bullet
        // put at 0 has its text at 1, and the loop goes on at 2. `run` must not be used for the
        // paragraph after this.
        runs.InsertAt(i, bullet);
        ++i;
    }
}

// The symbols or numbers of the new style at every paragraph start of a
// run array whose old bullets were removed.
void RestyleBulletRuns(CDravikDoc& doc, const CFormText& text, OCArray<BulletRun>& runs, BulletRun bullet, int style)
{
    int counter = 0;
    for (int i = 0; i < runs.GetSize(); ++i) {
        if (!StartsBulletParagraph(text, runs, i))
            continue;
        BulletRun& run = runs[i];
        // Here a number becomes part of the paragraph's own run, whereas InsertBulletRuns gives it
        // a run of its own. RemoveBulletRuns therefore has to handle both forms.
        if (IsBulletNumberStyle(style)) {
            SetBulletRunText(run, FormatBulletNumber(counter, style) + run.text);
            continue;
        }
        // A paragraph that still begins with a bullet of the wanted style gets the new text in
        // that run, so no second bullet is put in front.
        if (run.SetsFont() && IsBulletOfStyle(doc, run.text, run.fontNumber, style)) {
            SetBulletRunText(run, bullet.text);
            continue;
        }
        // As when inserting, the symbol follows the colour of its paragraph, and the index then
        // steps over the paragraph's text.
        bullet.flags = (bullet.flags & ~BulletRun::kSetsColour) | (run.flags & BulletRun::kSetsColour);
        bullet.colour = run.colour;
        runs.InsertAt(i, bullet);
        ++i;
    }
}

// The bullets of one run array taken away; true when a paragraph was seen.
bool RemoveBulletRuns(CDravikDoc& doc, const CFormText& text, OCArray<BulletRun>& runs, int style, int& firstBulletFont)
{
    bool examined = false;
    for (int i = 0; i < runs.GetSize(); ++i) {
        if (!StartsBulletParagraph(text, runs, i))
            continue;
        examined = true;
        BulletRun& run = runs[i];
        // A bullet run without a font is judged by the font of the first bullet that was found; -1
        // means that none is known yet.
        const int font = run.SetsFont() ? run.fontNumber : firstBulletFont;
        // A symbol cannot be recognised without its font, so such a run is left alone. Numbers are
        // still tested then.
        if ((font < 0 && IsBulletSymbolStyle(style)) || !IsBulletOfStyle(doc, run.text, font, style))
            continue;
        if (firstBulletFont < 0 && run.SetsFont())
            firstBulletFont = font;
        // A number put in front of the paragraph's own text goes alone, also
        // when the paragraph goes on in further runs.
        if ((run.flags & BulletRun::kHardLineEnd) != 0 || IsBulletNumberStyle(style)) {
            // Stripping is tried on a copy. When no number stands in front, the run is untouched
            // and the code below removes it as a whole.
            CString rest = run.text;
            if (StripNumberPrefix(rest) > 0) {
                SetBulletRunText(run, rest);
                continue;
            }
        }
        // Copied before the removal, because the next run may need its colour and font.
        const BulletRun removed = run;
        runs.RemoveAt(i);
        // The bullet can be the last run, with no text behind it. Otherwise the next run inherits
        // the colour and font it does not set itself, so the paragraph does not change to those of
        // the paragraph before.
        if (i < runs.GetSize()) {
            BulletRun& next = runs[i];
            if (!next.SetsColour() && removed.SetsColour()) {
                next.flags |= BulletRun::kSetsColour;
                next.colour = removed.colour;
            }
            if (!next.SetsFont() && removed.SetsFont()) {
                next.flags |= BulletRun::kSetsFont;
                next.fontNumber = removed.fontNumber;
            }
        }
        // Run i is now the paragraph's own text, no paragraph start.
    }
    return examined;
}

// Gives the text a hanging indent as wide as its bullet. A text without a column record gets one
// first, because the indentation is kept there.
void SetBulletIndent(CDravikDoc& doc, CFormText& text, const BulletRun& bullet)
{
    if (!text.columns)
        text.columns = NewTextColumnRecord();
    const Workspace* workspace = BulletWorkspace();
    const uint32_t unit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : UnitInch;
    // Measured in the bullet's own font. With numbering, the width of the first number serves for
    // all paragraphs.
    const int32_t width = String_width(doc, bullet.text, bullet.fontNumber, false, false);
    // The negative sign makes it hang: a bullet 40 dots wide is stored as an indentation of -40
    // dots.
    text.columns->indentation = value_unit::Resolved(Length::FromDots(-width).MilliDots(), unit);
    // The flag makes the value count. It is also what keeps RejoinMarkedRuns from releasing the
    // whole record when wrapping is removed.
    text.columns->flags |= text_column_record::kIndentation;
}

}  // namespace

void ViewTextFormatting::RemeasureTextObject(CDravikDoc& doc, CFormText& text, bool dataBox)
{
    // Copied before measuring, so that the area the text leaves is repainted as well.
    const RECT before = text.displayRect;
    MeasureAndBoundText(doc, text, dataBox);
    view_.rendering.InvalidateRects(&before, &text.displayRect);
}

int ViewTextFormatting::GetSelectionBulletStyle() const
{
    const CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
    // Without a selected text the last numbering style is returned, and 7, the first numbering,
    // when there is no workspace.
    if (!text) {
        const Workspace* workspace = BulletWorkspace();
        return workspace ? workspace->m_LastNumberStyle : 7;
    }
    // A text keeps its stored style after its bullets are removed, so the bulleted flag has to be
    // tested first.
    return text->bulleted ? StoredBulletStyle(*text) : -1;
}

// The style comes from the workspace's active style, which callers set beforehand. One bullet run
// is prepared and a copy of it goes before each paragraph; then the indentation and the style are
// stored and the text is measured.
void ViewTextFormatting::InsertBullets(CDravikDoc& doc)
{
    CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
    if (view_.editingInPlace || !text)
        return;
    const int style = CurrentBulletStyle();
    // An unknown style ends here, before the undo snapshot, and leaves the text as it is.
    if (!IsBulletSymbolStyle(style) && !IsBulletNumberStyle(style))
        return;
    BulletRun bullet;
    // The soft line end without a hard one ties the bullet to the text behind it. The font flag
    // keeps TextFormatJoinRuns from melting the bullet into the run before.
    bullet.flags = BulletRun::kSetsFont | BulletRun::kSoftLineEnd;
    const int firstFont = BulletFirstRunFont(*text, 0);
    // Symbols need the symbol font in the size of the first run; numbers are written in the first
    // run's own font.
    bullet.fontNumber = static_cast<int16_t>(IsBulletSymbolStyle(style) ? BulletSymbolFont(doc, *text, firstFont) : firstFont);
    SetBulletRunText(bullet, BulletTextOfStyle(style));

    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    InsertBulletRuns(*text, text->runs, bullet, style);
    // A data box keeps one run array (its stored copy follows it when the
    // form is saved), so its bullets stand in these runs alone.
    SetBulletIndent(doc, *text, bullet);
    text->bulleted = 1;
    // Stored one higher, so that 0 can mean none: style 7 is kept as 8, and StoredBulletStyle
    // gives 7 again.
    text->bulletDefinition = style + 1;
    text->alignment = 0;
    RemeasureTextObject(doc, *text, IsDataBoxKind(view_.selectedKind));
    doc.SetModifiedFlag(true);
}

// Takes the old bullets away and writes those of the active style. It works only on a text that
// has bullets; InsertBullets is for the others.
void ViewTextFormatting::RestyleBullets(CDravikDoc& doc, bool undo)
{
    CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
    if (view_.editingInPlace || !text || !text->bulleted)
        return;
    const int style = CurrentBulletStyle();
    if (!IsBulletSymbolStyle(style) && !IsBulletNumberStyle(style))
        return;
    // The paragraph's own font decides: run 1 follows the old bullet.
    const int sizeFont = BulletFirstRunFont(*text, text->runs.GetSize() >= 2 ? 1 : text->runs.GetSize());
    BulletRun bullet;
    bullet.flags = BulletRun::kSetsFont | BulletRun::kSoftLineEnd;
    bullet.fontNumber = static_cast<int16_t>(IsBulletSymbolStyle(style) ? BulletSymbolFont(doc, *text, sizeFont) : sizeFont);
    SetBulletRunText(bullet, BulletTextOfStyle(style));

    // With `undo` false the caller has to have saved a snapshot already.
    if (undo)
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
    // Must run before bulletDefinition is overwritten, because the old bullets are recognised by
    // the style stored there. It adds no undo step of its own. It also clears the bulleted flag
    // and the indentation, which are set again below.
    RemoveBulletsFromText(doc, false);
    RestyleBulletRuns(doc, *text, text->runs, bullet, style);
    SetBulletIndent(doc, *text, bullet);
    text->bulleted = 1;
    text->bulletDefinition = style + 1;
    text->alignment = 0;
    RemeasureTextObject(doc, *text, IsDataBoxKind(view_.selectedKind));
    doc.SetModifiedFlag(true);
}

bool ViewTextFormatting::RemoveBulletsFromText(CDravikDoc& doc, bool undo)
{
    CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
    if (view_.editingInPlace || !text || !text->bulleted)
        return false;
    if (undo)
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
    // No bullet font is known at the start; RemoveBulletRuns fills it in at the first bullet that
    // sets one.
    int firstBulletFont = -1;
    const bool examined = RemoveBulletRuns(doc, *text, text->runs, StoredBulletStyle(*text), firstBulletFont);
    // Only the flag is cleared. The stored style remains, and it is not read while the flag is
    // off.
    text->bulleted = 0;
    // The column record itself stays, since it can also hold column widths.
    if (text->columns)
        text->columns->flags &= static_cast<uint8_t>(~text_column_record::kIndentation);
    RemeasureTextObject(doc, *text, IsDataBoxKind(view_.selectedKind));
    doc.SetModifiedFlag(true);
    return examined;
}

void ViewTextFormatting::ToggleBullets()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Reads the selection anew at each call, because ForEachBulletTarget puts one member after the
    // other there. In a mixed group each text is switched by its own state: those with bullets
    // lose them, the others get them.
    const auto toggle = [&] {
        const CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
        if (text && text->bulleted)
            RemoveBulletsFromText(*doc, true);
        else if (text)
            InsertBullets(*doc);
    };
    ForEachBulletTarget(*doc, toggle);
}

// The action takes no argument and works on the view's selected object. With an empty group it
// runs once, even when nothing is selected, so it has to cope with that itself.
void ViewTextFormatting::ForEachBulletTarget(CDravikDoc& doc, const std::function<void()>& action)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (members.IsEmpty()) {
        action();
        return;
    }
    // The real selection is kept while the members take its place and is put back after the loop.
    CObject* const object = view_.selectedObject;
    const int kind = view_.selectedKind;
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (!IsTextObjectKind(members[i].kind))
            continue;
        view_.selectedObject = members[i].object;
        view_.selectedKind = members[i].kind;
        action();
    }
    view_.selectedObject = object;
    view_.selectedKind = kind;
}

// Uses the active style as it stands, so this can also be a numbering.
void ViewTextFormatting::OnBulletedList() { ToggleBullets(); }

void ViewTextFormatting::OnNumberedList()
{
    // Has to come before the toggle, which reads the active style. Unlike in ApplyBulletStyle, the
    // new value stays.
    if (Workspace* workspace = BulletWorkspace())
        workspace->m_BulletActive = workspace->m_LastNumberStyle;
    ToggleBullets();
}

void ViewTextFormatting::ApplyBulletStyle(int style)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* workspace = BulletWorkspace();
    if (!doc || !workspace)
        return;
    // InsertBullets and RestyleBullets take no style but read the active one, so it is exchanged
    // for the time of the loop and then restored.
    const int saved = workspace->m_BulletActive;
    workspace->m_BulletActive = style;
    ForEachBulletTarget(*doc, [&] {
        const CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
        if (text && text->bulleted)
            RestyleBullets(*doc, true);
        else if (text)
            InsertBullets(*doc);
    });
    workspace->m_BulletActive = saved;
}

void ViewTextFormatting::OnBulletStyle(UINT id)
{
    const int style = BulletStyleOfCommand(id);
    Workspace* workspace = BulletWorkspace();
    // A command that is no bullet style changes neither the remembered styles nor a text.
    if (style < 0 || !workspace)
        return;
    if (IsBulletSymbolStyle(style))
        workspace->m_LastSymbolStyle = style;
    else
        workspace->m_LastNumberStyle = style;
    // The style is already remembered by now, so it stays the last of its kind even when no text
    // was there to take it.
    ApplyBulletStyle(style);
}

int ViewTextFormatting::BulletStyleOfCommand(UINT id)
{
    // The offset in the menu is the style, so the order of the ids has to follow the order of the
    // styles. The third numbering command has offset 2 and gives style 9.
    if (id >= ID_BULLET_FILLED_CIRCLE && id <= ID_BULLET_CHECK)
        return static_cast<int>(id - ID_BULLET_FILLED_CIRCLE);
    if (id >= ID_NUMBERING_DIGITS && id <= ID_NUMBERING_ROMAN)
        return static_cast<int>(id - ID_NUMBERING_DIGITS) + 7;
    return -1;
}

void ViewTextFormatting::OnBulletsNone()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // A text without bullets returns at once from RemoveBulletsFromText and makes no undo step;
    // each bulleted member of a group makes its own.
    ForEachBulletTarget(*doc, [&] { RemoveBulletsFromText(*doc, true); });
}

// Serves both toggles: `own` is the kind of bullet the button stands for, `other` the opposite
// one. Style -1 is neither, so a text without bullets leaves the button enabled and unchecked.
void ViewTextFormatting::UpdateBulletToggle(CCmdUI& cmdUI, bool symbols)
{
    const auto own = [symbols](int style) { return symbols ? IsBulletSymbolStyle(style) : IsBulletNumberStyle(style); };
    const auto other = [symbols](int style) { return symbols ? IsBulletNumberStyle(style) : IsBulletSymbolStyle(style); };
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        bool checked = false;
        bool enabled = true;
        bool firstSeen = false;
        const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
        for (int i = 0; i < members.GetSize(); ++i) {
            const CFormText* text = SelectedBulletText(members[i].object, members[i].kind);
            // Barcodes and objects that are no texts have no say. A group made up of these alone
            // leaves the button enabled and unchecked.
            if (!text || text->IsBarcode())
                continue;
            const int style = text->bulleted ? StoredBulletStyle(*text) : -1;
            // Any member can check the button, but only the first text decides whether it is
            // enabled. With a numbered text first and a symbol text second, the symbol button is
            // checked and disabled.
            checked = checked || own(style);
            if (!firstSeen)
                enabled = !other(style);
            firstSeen = true;
        }
        cmdUI.SetCheck(checked ? 1 : 0);
        cmdUI.Enable(enabled);
        return;
    }
    const CFormText* text = SelectedBulletText(view_.selectedObject, view_.selectedKind);
    if (!text || text->IsBarcode()) {
        cmdUI.Enable(false);
        return;
    }
    const int style = text->bulleted ? StoredBulletStyle(*text) : -1;
    cmdUI.SetCheck(own(style) ? 1 : 0);
    cmdUI.Enable(!other(style) && SelectionCarriesText(nullptr));
}

void ViewTextFormatting::OnUpdateBulletedList(CCmdUI& cmdUI) { UpdateBulletToggle(cmdUI, true); }
void ViewTextFormatting::OnUpdateNumberedList(CCmdUI& cmdUI) { UpdateBulletToggle(cmdUI, false); }

void ViewTextFormatting::OnUpdateBulletStyle(CCmdUI& cmdUI)
{
    const int style = BulletStyleOfCommand(cmdUI.m_nID);
    const Workspace* workspace = BulletWorkspace();
    // With no text selected this compares with the last numbering style, so that entry of the
    // numbering menu is checked.
    bool checked = GetSelectionBulletStyle() == style;
    // The arrow entry is also checked while the last symbol style is 5, whatever the selection
    // has.
    if (cmdUI.m_nID == ID_BULLET_ARROW && workspace && workspace->m_LastSymbolStyle == 5)
        checked = true;
    cmdUI.SetCheck(checked ? 1 : 0);
}

void ViewTextFormatting::OnUpdateBulletsNone(CCmdUI& cmdUI)
{
    const int style = GetSelectionBulletStyle();
    const bool symbolList = cmdUI.m_nID == ID_BULLETS_NONE_SYMBOLS;
    // "None" is checked when the text has no bullets or has those of the other menu. For style 8
    // it is checked in the symbol menu and unchecked in the numbering menu.
    const bool checked = style < 0 || (symbolList ? IsBulletNumberStyle(style) : IsBulletSymbolStyle(style));
    cmdUI.SetCheck(checked ? 1 : 0);
}
