#include "model/CDravikDoc.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "model/MeasurementValues.h"
#include "model/DocColorSlots.h"
#include "model/DocumentServices.h"
#include "model/DocumentViewMessages.h"
#include "model/PageSetup.h"
#include "model/Grids.h"
#include "model/JobFormEntry.h"
#include "platform/ui/CView.h"
#include "core/MilliDotsToDots.h"

// The framework document base has no class record of its own here.
IMPLEMENT_DYNCREATE(CDravikDoc, CObject)

namespace {

// The document's preference word from the user preferences.
uint32_t BuildPreferenceWord()
{
    const uint32_t word0 = GetWorkspace()->m_Preferences.OptionWords[0];
    uint32_t word = word0 & 0x7;                  // bits 0-2
    word |= ((word0 >> 3) & 0xF) << 4;            // bits 3-6 to 4-7
    word |= word0 & 0xFF00;                       // the second byte
    // Bit 20 of the second word is the CMYK dialog's "Uncoated" choice: it
    // never stops a form from being marked changed, or closing it would
    // lose the edits without asking.
    return word;
}

}  // namespace

CDravikDoc::CDravikDoc()
{
    // The form's folders locate its data file, whichever route opens it.
    DataState.owner = this;
    PreferenceWord = BuildPreferenceWord();
    if (Workspace* frame = GetWorkspace()) {
        InitDefaults(frame, 1);
        frame->AddOpenDocument(this);
        frame->ResetDataPosition();
        frame->ClearRecordState();
    }
}

CDravikDoc::~CDravikDoc()
{
    // The job file and the resource-set source are written by explicit save
    // steps, never from here: a destructor cannot report a failure.
    // Tables and texts go with their members; the document writes no
    // temporary file to delete.
    ResetEditorState(false);
    // The view may have gone before its document: it is told nothing now.
    firstView_ = nullptr;
    DeleteAllObjects(true);
    // The frame's list must never keep a pointer to a destroyed document.
    if (Workspace* frame = GetWorkspace())
        frame->RemoveOpenDocument(this);
}

bool CDravikDoc::OnNewDocument()
{
    SyncPageSizeDots(GetFirstView(), GetWorkspace());
    return true;
}

bool CDravikDoc::IsModified() const
{
    const Workspace* frame = GetWorkspace();
    // A form of the job keeps its mark in its record; one without a record
    // (a job made after another was closed) keeps its own.
    if (frame && frame->JobOpen && !frame->OpenRecords().IsEmpty())
        if (const OrvexDoc_struct* record = FindJobFormEntry(*this, *frame).record)
            return record->Modified != 0;
    return modified_;
}

void CDravikDoc::SetModifiedFlag(bool modified)
{
    Workspace* frame = GetWorkspace();
    if (frame && frame->m_FeedbackStateWords[0] != 0 && frame->m_FeedbackStateWords[1] != 0)
        return;
    if (frame && frame->JobOpen) {
        if (frame->OpenRecords().IsEmpty()) {
            CDravikDoc* self = this;
            frame->AddDocumentRecord(self);
        }
        if (OrvexDoc_struct* record = FindJobFormEntry(*this, *frame).record) {
            if ((record->Modified != 0) != modified)
                record->Modified = modified ? 1 : 0;
            // The job window carries a form's mark in this field into the
            // form's record when it shows another form in the same document:
            // it says what the mark says, or an edit made in a tab is taken
            // for none (or a saved form for changed). The frame's own record
            // keeps the field for its corrected folders.
            if (this != frame->m_DefaultDoc.get())
                Modified = modified ? 1 : 0;
        }
    }
    modified_ = modified;
    CDocument::SetModifiedFlag(modified);
}

void CDravikDoc::InitDefaults(Workspace* frame, int mode)
{
    CurrentFontSlot = 1;
    CurrentFontKind = 9;
    PlatformNT = 1;
    Strings[15].clear();
    Strings[16].clear();
    NextObjectNumber = 0;
    NextStackingNumber = 0;
    FrameCounter = 0;
    Options64 = 0x102008;
    FloppyDriveCount = 0;  // no removable drives A: and B: here
    Thousand = 1000;
    NextOmrOrdinal = 1;
    HasOmrFields = 0;
    OmrGridSetUp = 0;
    // The tracks: 6 per inch either way, from the near sides, no marks;
    // the preferences choose the narrow edge pitch.
    OmrTracks = OmrTrackMarkLayout{};
    if (const Workspace* workspace = GetWorkspace())
        OmrTracks.narrowPitch = static_cast<uint8_t>((workspace->m_Preferences.OmrWord >> 5) & 1);
    std::fill(std::begin(LoadedVersions), std::end(LoadedVersions), uint16_t{0});
    if (mode == 1)
        ResetDataSettings();
    Strings[3].clear();
    Strings[8].clear();
    Working = WorkingCopies{};
    StampCreationTime();

    for (grid_specification& grid : GridTable)
        grid = grid_specification{};
    GridCount = 0;
    CurrentGridNumber = -1;
    DocumentOptions = 0;
    DocumentFlags &= ~kGridsNumbered;
    ResetEditorState(false);
    ClearFontTableNames();

    for (int n = 0; n < 64; ++n)
        FreeUndoSlot(n);
    FreeRedoSlot();
    for (auto& members : GroupMembers)
        members.RemoveAll();

    LoadResourceSet(frame, 0, true);
    ResetMeasurementTables();
    Colours = DocColorTable{};
    DocumentFlags &= ~kDefaultColorsAdded;  // the colours are added again below
    AddDefaultColors();

    InitDefaultGrid(frame, true);

    const std::u16string_view sample = PageWords.loaded != 0 ? u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                              : u"                                    ";
    std::fill(std::begin(SampleText), std::end(SampleText), u'\0');
    std::copy(sample.begin(), sample.end(), SampleText);

    PageSetup.flags &= ~(0xFu << 12 | 1u << 21);
    int32_t paperWidth = 0, paperHeight = 0;
    ComputePageSetup(*this, paperWidth, paperHeight);
    PageWidth = paperWidth;
    PageHeight = paperHeight;
    if (Settings.options & (1u << 28)) {
        PageSetup.margins[0] = Settings.margins[1];
        PageSetup.margins[1] = Settings.margins[0];
        PageSetup.margins[2] = Settings.margins[3];
        PageSetup.margins[3] = Settings.margins[2];
    }
    if (Settings.options & (1u << 17)) {
        const int portrait = Settings.portrait > 0 ? 1 : 0;
        PageSetup.flags = (PageSetup.flags & ~MultiUpSettings_record::kPortrait) | (portrait ? 0u : 1u);
        SetOrientation(portrait);
    } else {
        PageSetup.flags |= MultiUpSettings_record::kPortrait;
        SetOrientation(0);
    }
    PageWidthDots = MilliDotsToDots(PageWidth);
    PageHeightDots = MilliDotsToDots(PageHeight);
    RunOptions[0] = 0;
    RunOptions[1] = 1;
    RunOptions[2] = 0;
    RunOptions[3] = 0;
    RunOption5 = 0;
    ResetObjectDefaults();
    (void)frame;  // the frame's settings hold no editor defaults of their own
}

CView* CDravikDoc::GetFirstView() const
{
    // Null for a document without a view: callers then skip their repaint.
    return firstView_;
}

void CDravikDoc::SyncPageSizeDots(CView* view, Workspace* frame)
{
    const int32_t width = MilliDotsToDots(PageWidth);
    const int32_t height = MilliDotsToDots(PageHeight);
    const bool changed = width != PageWidthDots || height != PageHeightDots;
    PageWidthDots = width;
    PageHeightDots = height;
    if (view && frame && changed)
        view->SendMessage(kPageLayoutChangedMessage);
}

bool CDravikDoc::HasDataBoxNamed(const CString& name) const
{
    for (const CFormDataBox* box : ListOf<CFormDataBox>().Objects())
        if (box->name == name)
            return true;
    return false;
}

CFormText* CDravikDoc::FindNamedTextObject(const CString& name) const
{
    const auto matches = [&name](const CFormText* text) {
        return !text->name.empty() && text->name == name && text->flagA == 0;
    };
    for (CFormDataBox* box : ListOf<CFormDataBox>().Objects())
        if (matches(box))
            return box;
    for (CFormText* text : ListOf<CFormText>().Objects())
        if (matches(text))
            return text;
    return nullptr;
}

bool CDravikDoc::HasDataBoundDataBox() const
{
    for (const CFormDataBox* box : ListOf<CFormDataBox>().Objects())
        if (box->byte8 != 0)
            return true;
    return false;
}

void CDravikDoc::AddDefaultColors()
{
    AddDefaultDocColors(*this);
}

int CDravikDoc::SelectCurrentGrid(int n)
{
    const int previous = ::SelectCurrentGrid(*this, n);
    // Written only when they change: ups laid out on other threads select
    // the one grid they share while the document stays as it is.
    if (const int32_t x = MilliDotsToDots(GridOriginX); GridOriginDotsX != x)
        GridOriginDotsX = x;
    if (const int32_t y = MilliDotsToDots(GridOriginY); GridOriginDotsY != y)
        GridOriginDotsY = y;
    return previous;
}

void CDravikDoc::StoreCurrentGridAsFirst()
{
    MakeCurrentGridFirst(*this);
}
