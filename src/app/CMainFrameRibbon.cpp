// The main frame's ribbon routines: reading and setting boxes by command id,
// the two Insert Field drop-downs, the selected item's kind, the data
// source boxes and the font boxes.

#include <algorithm>
#include <array>
#include <new>

#include "app/CMainFrame.h"
#include "model/DataFileState.h"
#include "app/FrameCommandIds.h"
#include "commands/FontChangeFlags.h"
#include "model/FormObjectBehaviour.h"
#include "model/TextConversion.h"
#include "model/DataFieldTable.h"
#include "data/DataFileRegistry.h"
#include "data/DelimitedRecords.h"
#include "model/FieldReferences.h"
#include "model/SystemVariables.h"
#include "fonts/BarcodeFontNames.h"
#include "model/CompactDocumentFonts.h"
#include "fonts/FormatPointSize.h"
#include "model/CFormText.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

namespace {

// Reads and writes the ribbon's state in m_Ribbon, finding elements by command id and tolerating
// an absent one. A combo box holds items, selected index and text side by side: selecting sets
// index and text together, while filling or resetting leaves the text alone. The Insert Field
// drop-downs tie a button to a data row through its id, so adding or removing a row renumbers
// them. The font handlers change the design after an undo snapshot and give the focus back;
// without a design view they only remember the choice in m_Workspace.
constexpr size_t kListedFieldLimit = 160;
constexpr size_t kComboItemChars = 260;
constexpr size_t kFieldNameChars = 132;
constexpr size_t kFontNameChars = 100;

// Pairs a delimiter with the text shown for it. The position in the table below is used directly
// as the index in the delimiter box, so both lists need the same order.
struct DelimiterItem {
    char16_t character;
    std::u16string_view name;
};
constexpr std::array<DelimiterItem, 9> kDelimiterItems{{
    {u'\t', u"Tab"}, {u'\n', u"Line Feed"}, {u'\f', u"Form Feed"}, {u':', u":"}, {u';', u";"},
    {u',', u","}, {u'^', u"^"}, {u'~', u"~"}, {u'|', u"|"},
}};

// Cuts at limit UTF-16 units; a shorter text comes back whole.
CString Bounded(std::u16string_view text, size_t limit)
{
    return CString(text.substr(0, std::min(text.size(), limit)));
}

// After a ribbon font choice the typing goes on in the in-place editor when
// it is open, else in the view.
void RibbonFocusBack(CDravikView& view)
{
    if (view.editingInPlace && view.inPlaceText.inPlaceEditor.IsWindow())
        view.inPlaceText.inPlaceEditor.SetFocus();
    else
        view.SetFocus();
}

// A row the field lists show: not hidden and not a system variable.
bool IsListedField(const dataTable& row)
{
    // Both marks have to be clear for a row to be listed.
    return row.isSearchArea == 0 && (row.flags & kRowSystemVariable) == 0;
}

// Every "$$name." in the text, in order; a name is cut at 128 characters
// and the rest of it skipped; a name still open at the end counts.
CStringArray RibbonSelectedFieldNames(std::u16string_view text)
{
    constexpr size_t kLongestName = 128;
    // The scan is a small state machine that looks at each character once. "Dear $$Name., $$City"
    // yields "Name" at its dot and "City" at the end of the text.
    enum State { Seeking, OneDollar, Collecting, AfterName, Skipping };
    CStringArray names;
    CString name;
    State state = Seeking;
    for (const char16_t c : text) {
        switch (state) {
        case Seeking:
            state = c == u'$' ? OneDollar : Seeking;
            break;
        case OneDollar:
            // A single dollar followed by anything else was ordinary text, so "$5" starts no name.
            state = c == u'$' ? Collecting : Seeking;
            break;
        case Collecting:
            if (c == u'.') {
                // "$$." holds no name and adds nothing to the list.
                if (!name.empty())
                    names.push_back(name);
                name.clear();
                state = AfterName;
                break;
            }
            name += c;
            // The name is stored as soon as it reaches the limit, and what is left of it is
            // skipped.
            if (name.size() == kLongestName) {
                names.push_back(name);
                name.clear();
                state = Skipping;
            }
            break;
        case AfterName:
            state = c == u'$' ? OneDollar : Seeking;
            break;
        case Skipping:
            // The rest of a cut name ends at its dot, but a dollar ends it as well, since it may
            // open the next reference.
            state = c == u'.' ? Seeking : c == u'$' ? OneDollar : Skipping;
            break;
        }
    }
    // A name cut at the limit is not stored twice here, because the state is then Skipping and the
    // name has been cleared.
    if (state == Collecting && !name.empty())
        names.push_back(name);
    return names;
}

// The name a button shows for a row.
CString FieldButtonText(const CDravikDoc& document, int row, size_t limit)
{
    // For data that groups its field names, the user field names stand in for the rows' own, index
    // by index. A row beyond the end of that list falls back to its own name.
    const CStringArray& xmlNames = document.DataState.userFieldNames;
    if (GroupsFieldNames(document.DataState) && row < static_cast<int>(xmlNames.size()))
        return Bounded(xmlNames[static_cast<size_t>(row)], limit);
    return WideFromNarrowForDocument(document, RowName(document.DataState.fields.rows[row]), limit);
}

// Either a file name or an open data file is enough.
bool HasDataSource(const CDravikDoc& document)
{
    return !document.DataState.dataFileName.empty() || document.DataState.dataFile != nullptr;
}

}  // namespace

uint32_t CMainFrame::GetRibbonColorButtonColor(UINT id)
{
    // Without a colour of its own a button reports its automatic colour. An unknown id gives 0,
    // which a caller can't tell from a colour of 0.
    const RibbonColorButton* button = m_Ribbon.FindColorButton(id);
    if (!button)
        return 0;
    return button->colour.value_or(button->automaticColour);
}

bool CMainFrame::SetRibbonColorButtonColor(UINT id, uint32_t colour)
{
    RibbonColorButton* button = m_Ribbon.FindColorButton(id);
    if (button)
        button->colour = colour;
    return button != nullptr;
}

CString CMainFrame::GetRibbonComboTextAndIndex(UINT id, int& index)
{
    // An index of -1 means either that there is no such box or that nothing in it is selected; in
    // the second case the text can still hold something.
    index = -1;
    const RibbonComboBox* combo = m_Ribbon.FindCombo(id);
    if (!combo)
        return {};
    index = combo->selected;
    return combo->text;
}

CString CMainFrame::GetRibbonComboText(UINT id)
{
    int index = -1;
    return GetRibbonComboTextAndIndex(id, index);
}

CString CMainFrame::GetRibbonEditText(UINT id)
{
    // Edit boxes are tried before combo boxes, in the same order as in SetRibbonEditText, so a
    // text is read from the place it was written to.
    if (const RibbonEditBox* edit = m_Ribbon.FindEdit(id))
        return edit->text;
    return GetRibbonComboText(id);
}

int CMainFrame::FindRibbonComboItem(UINT id, std::u16string_view text, bool ignoreCase)
{
    const RibbonComboBox* combo = m_Ribbon.FindCombo(id);
    if (!combo)
        return -1;
    // The search runs from the end, so of several equal items the last one is found.
    for (int i = static_cast<int>(combo->items.size()) - 1; i >= 0; --i) {
        const CString& item = combo->items[static_cast<size_t>(i)];
        if (ignoreCase ? platform::EqualsNoCase(item, text) : item == text)
            return i;
    }
    return -1;
}

// Returns 1 when the box exists and 0 when it doesn't. A text that is not in the list is added to
// it, so callers that must not extend the list search with FindRibbonComboItem first.
int CMainFrame::SelectRibbonComboText(UINT id, std::u16string_view text, bool ignoreCase)
{
    RibbonComboBox* combo = m_Ribbon.FindCombo(id);
    if (!combo)
        return 0;
    int index = FindRibbonComboItem(id, text, ignoreCase);
    if (index < 0) {
        combo->items.emplace_back(text);
        index = static_cast<int>(combo->items.size()) - 1;
    }
    return SelectRibbonComboItem(id, index);
}

int CMainFrame::SelectRibbonComboItem(UINT id, int index)
{
    RibbonComboBox* combo = m_Ribbon.FindCombo(id);
    // An index past the end changes nothing and returns 0; a negative one is valid and clears the
    // selection and the text.
    if (!combo || index >= static_cast<int>(combo->items.size()))
        return 0;
    combo->selected = index < 0 ? -1 : index;
    combo->text = index < 0 ? CString() : combo->items[static_cast<size_t>(index)];
    return 1;
}

void CMainFrame::ResetRibbonCombo(UINT id, bool removeItems)
{
    RibbonComboBox* combo = m_Ribbon.FindCombo(id);
    if (!combo)
        return;
    if (removeItems)
        combo->items.clear();
    // The box's text stays, even when the items are removed.
    combo->selected = -1;
}

void CMainFrame::FillRibbonCombo(UINT id, const CStringArray& items)
{
    RibbonComboBox* combo = m_Ribbon.FindCombo(id);
    if (!combo)
        return;
    combo->items.clear();
    // The old index would point into the old list, so it is dropped. The text is kept, and a
    // caller that wants another one sets it after filling.
    combo->selected = -1;
    for (const CString& item : items)
        combo->items.push_back(Bounded(item, kComboItemChars));
}

bool CMainFrame::SetRibbonEditText(UINT id, std::u16string_view text)
{
    if (RibbonEditBox* edit = m_Ribbon.FindEdit(id)) {
        edit->text = CString(text);
        return true;
    }
    if (RibbonComboBox* combo = m_Ribbon.FindCombo(id)) {
        // Only the text changes; the items and the selected index are not adjusted to it.
        combo->text = CString(text);
        return true;
    }
    return false;
}

void CMainFrame::ClearRibbonEditText(UINT id)
{
    SetRibbonEditText(id, u"");
}

void CMainFrame::ShowConditionalType()
{
    SetRibbonEditText(ID_DATA_SELECTED_TYPE, u"Conditional");
}

void CMainFrame::SetDataPaneCaption(std::u16string_view name, DataPaneKind kind)
{
    // The kind is used as the index, so the order has to follow the values of DataPaneKind.
    static constexpr std::u16string_view kKindTexts[] = {u"Line-Data/Print Ready", u"XML Data", u"Delimited Data"};
    CString caption(kKindTexts[kind]);
    if (!name.empty())
        caption += u" [" + CString(name) + u"]";
    // With the name orders.xml and encoding 2, and the display of encodings switched on, the
    // caption becomes "XML Data [orders.xml], Unicode[2]".
    if (m_Workspace.m_DataEncoding != 0 && m_Workspace.m_ShowDataEncoding)
        caption += platform::Format(u", Unicode[%d]", m_Workspace.m_DataEncoding);
    m_DataPane.caption = caption;
    m_DataPane.needsRedraw = true;
}

void CMainFrame::ShowDataFileInRibbon(const CVplJob* job, const CDravikDoc& document)
{
    const DataFileState& data = document.DataState;
    // With an open project and a job the answers below come from the job, otherwise from the
    // document alone.
    const bool fromJob = m_Workspace.m_ProjectOpen && job;
    int count = 0;
    const bool noData = fromJob ? IsNoDataJob(*job, count) : document.IsNoDataMode();
    const bool pageData = fromJob ? job->imageData : TakesPdfPagesAsRecords(data);
    const bool attached = fromJob ? (!job->dataFileName.empty() || job->noDataCount > 0 || job->imageData)
                                  : HasDataSource(document);
    const bool fieldsByColumn = fromJob ? JobTakesLineData(*job) : PlacesFieldsByColumn(data);
    // PDF or image pages used as records have a source to name even when the rest of the settings
    // say no data.
    if (!noData || pageData) {
        const CString name = ::GetDataFileName(m_Workspace.m_DataState, data, false, SelectDataSource);
        // The list is searched first because SelectRibbonComboText would add a missing name; an
        // unlisted name is shown as text only.
        if (FindRibbonComboItem(IDC_DATA_FILENAME, name, true) >= 0)
            SelectRibbonComboText(IDC_DATA_FILENAME, name, true);
        else
            SetRibbonEditText(IDC_DATA_FILENAME, name);
        if (HasDataSource(document) || !name.empty()) {
            // Fields placed by column need no delimiter, so that box is emptied and nothing more
            // is shown.
            if (fieldsByColumn) {
                SetDataPaneCaption(name, DataPaneLineData);
                ClearRibbonEditText(IDC_DATA_DELIMITER);
                return;
            }
            SetDataPaneCaption(name, GroupsFieldNames(data) ? DataPaneXml : DataPaneDelimited);
        }
        // This also catches column or grouped data that has neither a source nor a name and so set
        // no caption above.
        if (fieldsByColumn || GroupsFieldNames(data)) {
            ClearRibbonEditText(IDC_DATA_DELIMITER);
            return;
        }
    }
    if (noData && !pageData)
        SetRibbonEditText(IDC_DATA_FILENAME, u"No-Data-Mode");
    // A delimiter makes sense only with a source attached.
    if (noData || !attached) {
        ClearRibbonEditText(IDC_DATA_DELIMITER);
        return;
    }
    const char16_t delimiter = data.Delimiter();
    for (size_t i = 0; i < kDelimiterItems.size(); ++i) {
        if (kDelimiterItems[i].character == delimiter) {
            SelectRibbonComboItem(IDC_DATA_DELIMITER, static_cast<int>(i));
            return;
        }
    }
    // A delimiter outside the table shows as itself when it is above 31. A control character would
    // be invisible, so its number is shown: 13 gives "\13".
    SetRibbonEditText(IDC_DATA_DELIMITER,
                      delimiter > 31 ? CString(1, delimiter) : platform::Format(u"\\%d", static_cast<int>(delimiter)));
}

bool CMainFrame::BuildChangingFieldsDropDown(CDravikDoc& document)
{
    RibbonDropDown* first = m_Ribbon.FindDropDown(ID_FIELD_SELECTION);
    RibbonDropDown* second = m_Ribbon.FindDropDown(ID_SELECT_FIELD);
    // Frozen lists, a missing drop-down or an open project without a data source leave both menus
    // as they are; the result is true all the same.
    if (m_Workspace.m_FreezeLists || !first || !second || (m_Workspace.m_ProjectOpen && !HasDataSource(document)))
        return true;
    first->items.clear();
    second->items.clear();
    const OCArray<dataTable>& rows = document.DataState.fields.rows.Rows();
    // The limit applies to row numbers, not to buttons made, so hidden rows among the first 160
    // use up places.
    const int count = std::min(rows.GetSize(), static_cast<int>(kListedFieldLimit));
    try {
        for (int row = 0; row < count; ++row) {
            if (!IsListedField(rows[row]))
                continue;
            // The id carries the row number, which OnDataFieldCommand subtracts again. Rows that
            // are passed over leave gaps in the ids, so a button's place in the menu is not its
            // row.
            const RibbonButton button{ID_DATA_FIELD_FIRST + static_cast<UINT>(row), FieldButtonText(document, row, 256)};
            first->items.push_back(button);
            second->items.push_back(button);
        }
    } catch (const std::bad_alloc&) {
        // Buttons added before memory ran out remain in the menus.
        ReportOutOfMemory(u"Changing Fields drop-down");
    }
    return true;
}

int CMainFrame::AddLDataName(CDravikDoc& document, const dataTable& row)
{
    // Taken before the row is added, so that an index below it shows that the new row went in
    // front of others.
    const int last = document.DataState.fields.rows.GetSize();
    const int index = AddDataFieldName(m_Workspace.m_DataState, document.DataState, row);
    // A row put before others moves their rows, and so their buttons' ids, up.
    if (index < last) {
        // If a row lands at 2 among five, the ids for rows 2 to 4 become those for 3 to 5, which
        // frees the id for row 2. This has to happen before the new button is added, or that one
        // would be moved up too.
        const UINT moved = ID_DATA_FIELD_FIRST + static_cast<UINT>(index);
        for (UINT id : {ID_FIELD_SELECTION, ID_SELECT_FIELD}) {
            if (RibbonDropDown* dropDown = m_Ribbon.FindDropDown(id)) {
                for (RibbonButton& button : dropDown->items) {
                    if (button.id >= moved)
                        ++button.id;
                }
            }
        }
    }
    // The renumbering above is already done, so the existing buttons still match their rows when
    // no new one is made.
    if (m_Workspace.OutputRunActive || m_Workspace.m_FreezeLists || !IsListedField(row) || index >= static_cast<int>(kListedFieldLimit))
        return index;
    try {
        const RibbonButton button{ID_DATA_FIELD_FIRST + static_cast<UINT>(index), FieldButtonText(document, index, 128)};
        for (UINT id : {ID_FIELD_SELECTION, ID_SELECT_FIELD}) {
            // The button goes to the end of the menu whatever its row; only the id ties it to the
            // row.
            if (RibbonDropDown* dropDown = m_Ribbon.FindDropDown(id))
                dropDown->items.push_back(button);
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"AddLDataName");
    }
    return index;
}

void CMainFrame::RemoveDataName(CDravikDoc& document, int n)
{
    OCArray<dataTable>& rows = document.DataState.fields.rows.Edit();
    // A row number out of range changes neither the rows nor the buttons.
    if (n < 0 || n >= rows.GetSize())
        return;
    rows.RemoveAt(n);
    // A button's id names its row, and rows after n move down by one.
    const UINT removed = ID_DATA_FIELD_FIRST + static_cast<UINT>(n);
    for (UINT id : {ID_FIELD_SELECTION, ID_SELECT_FIELD}) {
        RibbonDropDown* dropDown = m_Ribbon.FindDropDown(id);
        if (!dropDown)
            continue;
        // Erasing comes before the renumbering. In the other order the button of row n + 1 would
        // take over the removed id and be erased as well. With row 2 removed, the button for row 3
        // now stands for row 2.
        std::erase_if(dropDown->items, [removed](const RibbonButton& button) { return button.id == removed; });
        for (RibbonButton& button : dropDown->items) {
            if (button.id > removed)
                --button.id;
        }
    }
}

void CMainFrame::ClearDataNames(CDravikDoc& document)
{
    if (document.DataState.fields.rows.GetSize() == 0)
        return;
    // Frozen lists keep their buttons, although the rows below are removed in either case.
    if (!m_Workspace.m_FreezeLists) {
        for (UINT id : {ID_FIELD_SELECTION, ID_SELECT_FIELD}) {
            if (RibbonDropDown* dropDown = m_Ribbon.FindDropDown(id))
                dropDown->items.clear();
        }
    }
    document.DataState.fields.rows.SetSize(0);
    // These names are matched to rows by index, so they go together with the rows.
    document.DataState.userFieldNames.clear();
    // Field numbers are given from the rows, so no count of them is reset.
}

// Shows a selected item's name and kind in the ribbon and remembers it as the current field name.
// Returns the length of the remembered name; an empty text gives 0 and changes nothing.
int CMainFrame::ClassifyFieldName(std::u16string_view text, int kind)
{
    if (text.empty())
        return 0;
    CString name;
    // For a reference, ParseFieldReference delivers the name inside it; any other text serves as
    // the name itself, cut to a limit.
    const bool reference = ParseFieldReference(text, name);
    if (!reference)
        name = Bounded(text, 8191);
    // FillSelectedFieldNamesCombo: the references in the name are the items.
    FillRibbonCombo(ID_DATA_SELECTED, RibbonSelectedFieldNames(name));
    // Set after the list is filled, because filling leaves the box's former text in place.
    SetRibbonEditText(ID_DATA_SELECTED, name);

    // Kind 2 shows through ShowConditionalType.
    static constexpr std::u16string_view kKindTexts[] = {u"Formula", u"", u"Data-driven image", u"OMR Pre-slug"};
    CString kindText;
    if (kind == 2) {
        ShowConditionalType();
    } else if (kind >= 1 && kind <= 4) {
        // Kinds count from 1 and the table from 0, so kind 3 reads "Data-driven image".
        kindText = CString(kKindTexts[kind - 1]);
    } else {
        // Any other kind is found out from the name: first among the listed rows, then, for a
        // reference only, among system variables and all data fields.
        CDravikDoc* document = GetActiveDocAndView(nullptr);
        bool found = false;
        if (document) {
            const OCArray<dataTable>& rows = document->DataState.fields.rows.Rows();
            for (int row = 0; row < rows.GetSize() && !found; ++row) {
                // The comparison uses the text a button shows, so grouped data matches by its user
                // field names.
                if (IsListedField(rows[row]) && FieldButtonText(*document, row, 256) == name) {
                    ClassifyFieldDefinition(rows[row], PlacesFieldsByColumn(document->DataState), kindText);
                    found = true;
                }
            }
        }
        // A text that is no reference and matches no listed row ends with an empty kind.
        if (!found && reference) {
            if (FindSystemVariable(name) >= 0) {
                // A bare reference from its dollar to its closing dot is called a system variable;
                // with other text before or after, the whole is variable text. front() and back()
                // are valid because an empty text returned at the start.
                kindText = text.front() == u'$' && text.back() == u'.' ? u"System variable" : u"Variable Text";
            } else {
                // This lookup also reaches rows the lists leave out. Without a document, -1 leads
                // to the user variable text.
                const int row = document ? document->FindDataFieldIndex(name) : -1;
                if (row >= 0)
                    ClassifyFieldDefinition(document->DataState.fields.rows[row], PlacesFieldsByColumn(document->DataState), kindText);
                else
                    kindText = u"User variable(s)";
            }
        }
    }
    // Kind 2 has already written its type text, which the empty kindText would wipe out.
    if (kind != 2)
        SetRibbonEditText(ID_DATA_SELECTED_TYPE, kindText);
    m_Workspace.m_CurrentFieldName = Bounded(text, 131);
    return static_cast<int>(m_Workspace.m_CurrentFieldName.size());
}

void CMainFrame::OnUpdateRibbonFontCombo(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    const auto* design = dynamic_cast<const CDravikView*>(view);
    if (!design || !document) {
        cmdUI.Enable(false);
        return;
    }
    // An armed tool counts as the current object: the text tool takes a font.
    // A barcode's font is the symbology's, never the user's.
    const auto drawsBarcode = [](int kind, const CObject* object) {
        // The kind is tested before the cast, since only text kinds are CFormText objects; a null
        // object counts as no barcode.
        return object && IsTextObjectKind(kind) && static_cast<const CFormText*>(object)->IsBarcode();
    };
    bool text = IsTextObjectKind(design->selectedKind) || IsTextObjectKind(design->toolMode);
    bool barcode = drawsBarcode(design->selectedKind, design->selectedObject);
    // A group is judged as a whole: one text member is enough to enable the box, and one barcode
    // among them disables it.
    for (const s_FormGroupElements& member : document->GroupMembers[0]) {
        text = text || IsTextObjectKind(member.kind);
        barcode = barcode || drawsBarcode(member.kind, member.object);
    }
    cmdUI.Enable(text && !barcode);
}

void CMainFrame::OnRibbonFontSize()
{
    const CString text = GetRibbonComboText(ID_SELECT_FONT_SIZE);
    if (text.empty())
        return;
    const auto points = platform::ParseDecimal(text, u'.');
    if (!points)
        return;
    // Sizes are kept in hundredths of a point, so "10.5" becomes 1050. Digits beyond the second
    // decimal are cut off, not rounded.
    const auto size = static_cast<int32_t>(*points * 100.0);
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    // Without a design view there is nothing to change and the size is only remembered. An
    // unchanged size also stops here, which avoids an empty undo step.
    if (!design || !document || size == m_Workspace.m_CurrentFontSize) {
        m_Workspace.m_CurrentFontSize = size;
        return;
    }
    // The snapshot has to be taken before the change so that undo returns to the old size; with
    // nothing selected none is saved.
    if (design->HasSelectedKind())
        design->undo.SaveUndoSnapshot(*document, true, true, false);
    // The selected texts take the new size, each keeping its own face.
    if (design->fonts.SetCurrentFontSize(size))
        design->fonts.SetCurrentFont(*this, *document, m_Workspace.m_CurrentFontName, true, kFontChangeSize, 0);
    RibbonFocusBack(*design);
}

void CMainFrame::FillRibbonFontSizes()
{
    if (m_Workspace.OutputRunActive)
        return;
    if (m_Ribbon.FindCombo(ID_SELECT_FONT_SIZE)) {
        const int32_t current = m_Workspace.m_CurrentFontSize;
        CStringArray sizes;
        bool inserted = false;
        // With 10 and 11 side by side in the table, a current size of 1050 is listed between them.
        // Both comparisons are strict, so a standard size is not listed twice, and a size below
        // the first or above the last entry is not listed.
        for (size_t i = 0; i < kStandardPointSizes.size(); ++i) {
            const int size = kStandardPointSizes[i];
            sizes.push_back(platform::Format(u"%d", size));
            // A size between two standard ones is listed where it falls.
            if (!inserted && i + 1 < kStandardPointSizes.size() && current > size * 100
                && current < kStandardPointSizes[i + 1] * 100) {
                sizes.push_back(FormatPointSize(current));
                inserted = true;
            }
        }
        FillRibbonCombo(ID_SELECT_FONT_SIZE, sizes);
    }
    // Filling the list dropped its selection, so the current size is looked up again.
    SetRibbonFontSize(m_Workspace.m_CurrentFontSize);
}

void CMainFrame::SetRibbonFontSize(int32_t hundredths)
{
    // A size below 1 empties the box but leaves the remembered size untouched.
    if (hundredths < 1) {
        ClearRibbonEditText(ID_SELECT_FONT_SIZE);
        return;
    }
    m_Workspace.m_CurrentFontSize = hundredths;
    const CString text = FormatPointSize(hundredths);
    // Searching without adding keeps the list unchanged; a size that is not in it is shown as text
    // only.
    const int index = FindRibbonComboItem(ID_SELECT_FONT_SIZE, text, false);
    if (index >= 0)
        SelectRibbonComboItem(ID_SELECT_FONT_SIZE, index);
    else
        SetRibbonEditText(ID_SELECT_FONT_SIZE, text);
}

void CMainFrame::OnRibbonFontName()
{
    const CString name = GetRibbonComboText(ID_SELECT_FONT);
    if (name.empty())
        return;
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    // Without a design view the name is only kept, cut to its limit.
    if (!design || !document) {
        m_Workspace.m_CurrentFontName = Bounded(name, kFontNameChars);
        return;
    }
    // Taken before the face changes, so that undo brings the old one back.
    design->undo.SaveUndoSnapshot(*document, true, true, false);
    design->fonts.SetCurrentFont(*this, *document, name, true, kFontChangeFace, 0);
    RibbonFocusBack(*design);
}

// The boxes and colour buttons that show the selection's position, size,
// kind, image values and colours (the view's status display writes them).
void CMainFrame::CreateRibbonSelectionElements()
{
    constexpr std::array<UINT, 9> kSelectionEdits{32736, 32737, 32738, 32739, 32762, 33507, 33327, 33345, 33495};
    // Ids that already have a box are passed over, so a second call adds nothing and keeps the
    // texts shown.
    for (const UINT id : kSelectionEdits)
        if (!m_Ribbon.FindEdit(id))
            m_Ribbon.editBoxes.push_back({id, {}});
    // Text colour, border colour and fill colour.
    constexpr std::array<UINT, 3> kSelectionColours{32711, 33126, 32917};
    for (const UINT id : kSelectionColours)
        if (!m_Ribbon.FindColorButton(id))
            m_Ribbon.colorButtons.push_back({id, std::nullopt, 0});
}
