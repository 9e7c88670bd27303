/*
 * Offers the templates of one type in a filtered list and, on Next, fills the later wizard pages
 * from the choice. FillTypeList settles the type, LoadTemplates reads its file into templates_,
 * and FillTemplateList turns that into rows, so they must run in this order. rowTemplates_ runs
 * parallel to the list and holds a template index or a negative mark for each row. The selection
 * lives in selectedName_, selectedIndex_ and newTemplateRow_. OnWizardNext copies the listed
 * template or builds a default one, and SeedPages writes its values to the pages. The preview
 * window is refreshed from Preview and PreviewShown.
 */
#include "wizard/CImportTemplateChoose.h"

#include <algorithm>

#include "model/MeasurementTexts.h"
#include "model/PaperSizes.h"
#include "platform/files/FolderListing.h"
#include "platform/text/StringCompare.h"
#include "imposition/TemplateFileReader.h"
#include "imposition/TemplateFileWriter.h"
#include "imposition/TemplateLoader.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "model/DocumentServices.h"
#include "wizard/CImportTemplatePreview.h"
#include "app/CMainFrame.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/TemplateChoiceFilter.h"
#include "wizard/TemplatePageRules.h"
#include "wizard/TemplatePreviewCutter.h"
#include "wizard/TemplateTypeNames.h"
#include "workspace/Workspace.h"

namespace {

using C = CImportTemplateChoose;
using platform::ControlKind;
namespace ctl = platform::ctl;

// Marks the new template row in rowTemplates_. It has to differ from -1, which OnListSelection
// treats as a row to step over, and from template indexes, which start at 0.
constexpr int kNewTemplateRowMark = -2;

const platform::DialogTemplate& ChooseTemplate()
{
    static const platform::DialogTemplate kChooseTemplate{C::IDD, u"Create New Project Using Template Wizard", {0, 0, 320, 210}, {
        {ControlKind::Static, 0, u"Template Type:", {7, 9, 67, 19}},
        {ControlKind::ComboBox, C::kType, u"", {70, 7, 200, 80}, ctl::DropList},
        {ControlKind::CheckBox, C::kMetric, u"&Metric Templates", {210, 7, 310, 17}},
        {ControlKind::Static, 0, u"Paper Size:", {7, 25, 67, 35}},
        {ControlKind::ComboBox, C::kPaper, u"", {70, 23, 200, 90}, ctl::DropList},
        {ControlKind::Static, 0, u"Find:", {7, 41, 67, 51}},
        {ControlKind::Edit, C::kFind, u"", {70, 39, 200, 51}},
        {ControlKind::ListBox, C::kList, u"", {7, 56, 240, 170}},
        {ControlKind::Static, 0, u"Template #:", {250, 56, 310, 66}},
        {ControlKind::Edit, C::kNumber, u"", {250, 68, 310, 80}, ctl::ReadOnly},
        {ControlKind::Static, C::kSelectionLabel, u"Selection:", {250, 86, 310, 96}, ctl::Hidden},
        {ControlKind::Static, C::kSelection, u"", {250, 98, 310, 130}, ctl::Hidden},
        {ControlKind::PushButton, C::kDelete, u"Delete Template", {250, 150, 310, 164}, ctl::Hidden},
        {ControlKind::CheckBox, C::kShowAdditional, u"&Show additional info in wizard", {7, 176, 160, 186}},
        {ControlKind::CheckBox, C::kShowPreview, u"Show &Preview", {170, 176, 260, 186}},
    }};
    return kChooseTemplate;
}

const std::u16string_view kPaperFilterTexts[] = {u"All", u"Letter (8.5\"x11\")", u"Legal (8.5\"x14\")"};

// A template file of the user folder, its name in any case.
bool TemplateFileExists(std::u16string_view fileName)
{
    return platform::FindExistingPathNoCase(TemplateFilePath(fileName)).has_value();
}

// Reads four bits, 4 to 7, of option word 3. Without a workspace the answer is 15, the largest
// value those bits can hold.
int CutterModel()
{
    const Workspace* ws = GetWorkspace();
    return ws ? static_cast<int>((ws->m_Preferences.OptionWords[3] >> 4) & 0xF) : 15;
}

// Reads one bit of the same option word; without a workspace each option counts as off. This page
// uses bit 10 for bleed and bit 2 for crop marks.
bool PreferenceBit3(unsigned bit)
{
    const Workspace* ws = GetWorkspace();
    return ws && ((ws->m_Preferences.OptionWords[3] >> bit) & 1) != 0;
}

// At 300000 units to the inch, 35433 is 3 mm and 37500 is an eighth of an inch.
int32_t DefaultBleedOf(bool metric)
{
    return metric ? 35433 : 37500;
}

// Turns a page's unit index into the code the measurement functions take; index 1, millimetres,
// needs the extra flag.
uint32_t PageUnitCode(int unit)
{
    return unit == 1 ? (1 | kUnitMillimetreFlag) : static_cast<uint32_t>(unit);
}

}  // namespace

CImportTemplateChoose::CImportTemplateChoose() : CPropertyPage(ChooseTemplate()) {}

// The cast is unchecked, so this page may only be added to a CImportTemplatePropSheet, and Sheet()
// must not be called before it has been added.
CImportTemplatePropSheet& CImportTemplateChoose::Sheet() const
{
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

const MessageMap& CImportTemplateChoose::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<C>(CPropertyPage::ClassMessageMap())
        .Control(kList, LBN_SELCHANGE, &C::OnListSelection)
        .Control(kPaper, CBN_SELCHANGE, &C::OnPaperFilter)
        .Control(kType, CBN_SELCHANGE, &C::OnTypeChange)
        .Control(kFind, EN_CHANGE, &C::OnFindChange)
        .Control(kShowAdditional, BN_CLICKED, &C::OnShowAdditional)
        .Control(kShowPreview, BN_CLICKED, &C::OnShowPreview)
        .Control(kDelete, BN_CLICKED, &C::OnDeleteTemplate);
    return map;
}

// The template type is not exchanged by index, because its rows vary with the files found;
// FillTypeList and OnTypeChange translate through typeRows_.
void CImportTemplateChoose::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kPaper, PaperFilter);
    DDX_Check(pDX, kMetric, Metric);
    DDX_Check(pDX, kShowAdditional, ShowAdditional);
    DDX_Check(pDX, kShowPreview, ShowPreview);
    DDX_Text(pDX, kFind, FindText);
}

// The paper list is filled before the base call, whose data exchange selects PaperFilter by index.
// Templates are loaded before the list is built from them.
bool CImportTemplateChoose::OnInitDialog()
{
    FillTypeList();
    auto* paper = GetDlgItemAs<CComboBox>(kPaper);
    paper->AddString(CString(kPaperFilterTexts[0]));
    // The meaning of PaperFilter depends on Metric: index 1 is A4 here and Letter in the other
    // branch, and index 2 exists only for inch templates.
    if (Metric) {
        paper->AddString(u"A4 (210x297)");
    } else {
        paper->AddString(CString(kPaperFilterTexts[1]));
        paper->AddString(CString(kPaperFilterTexts[2]));
    }
    CPropertyPage::OnInitDialog();
    // Both boxes are hidden, so Metric and ShowAdditional keep the values they had when the page
    // opened.
    GetDlgItem(kMetric)->ShowWindow(SW_HIDE);
    GetDlgItem(kShowAdditional)->ShowWindow(SW_HIDE);
    LoadTemplates();
    FillTemplateList();
    RefreshPreviewWindow();
    initialised_ = true;
    return false;
}

bool CImportTemplateChoose::OnSetActive()
{
    const bool result = CPropertyPage::OnSetActive();
    // Returning from a later page finds the list row still selected, so Next is offered again
    // without another click.
    const int row = GetDlgItemAs<CListBox>(kList)->GetCurSel();
    Sheet().PostWizardButtons(row >= 0 ? PSWIZB_NEXT : 0);
    return result;
}

void CImportTemplateChoose::FillTypeList()
{
    // The types whose template file the user folder holds; the one asked
    // for stays offered, so that its absence is said once.
    typeRows_.clear();
    // The loop relies on the type constants being consecutive from kTemplateCards to
    // kTemplatePrecisionCardPro.
    for (uint32_t type = kTemplateCards; type <= kTemplatePrecisionCardPro; ++type) {
        if (type == TemplateType || TemplateFileExists(GetBuiltInTemplateFileName(type, Metric != 0)))
            typeRows_.push_back(type);
    }
    // A requested type without a file is dropped when another type can be offered. If the files of
    // two other types exist, three rows are collected, the requested one is erased, and the first
    // remaining row becomes TemplateType. If it is the only row, it stays.
    if (std::find(typeRows_.begin(), typeRows_.end(), TemplateType) != typeRows_.end()
        && !TemplateFileExists(GetBuiltInTemplateFileName(TemplateType, Metric != 0)) && typeRows_.size() > 1)
        std::erase(typeRows_, TemplateType);
    // A type within the loop's range always adds its own row and is erased only while another
    // remains, so front() then has an element to return.
    if (std::find(typeRows_.begin(), typeRows_.end(), TemplateType) == typeRows_.end())
        TemplateType = typeRows_.front();
    auto* combo = GetDlgItemAs<CComboBox>(kType);
    combo->ResetContent();
    // Combo rows are added in typeRows_ order, because OnTypeChange uses the combo index directly
    // as an index into typeRows_.
    for (size_t row = 0; row < typeRows_.size(); ++row) {
        combo->AddString(TemplateTypeName(typeRows_[row]));
        if (typeRows_[row] == TemplateType)
            combo->SetCurSel(static_cast<int>(row));
    }
}

void CImportTemplateChoose::OnTypeChange()
{
    const int row = GetDlgItemAs<CComboBox>(kType)->GetCurSel();
    // Choosing the same type again returns early, which keeps the current selection and saves a
    // reload.
    if (row < 0 || static_cast<size_t>(row) >= typeRows_.size() || typeRows_[static_cast<size_t>(row)] == TemplateType)
        return;
    TemplateType = typeRows_[static_cast<size_t>(row)];
    // The name and index belong to the old type's templates. They are cleared before the refill,
    // since FillTemplateList would otherwise look for the old name in the new list.
    selectedName_.clear();
    selectedIndex_ = -1;
    newTemplateRow_ = false;
    LoadTemplates();
    FillTemplateList();
    Sheet().PostWizardButtons(0);
}

// Replaces templates_, which makes earlier indexes into it stale, so each caller refills the list
// afterwards. On failure the list is emptied and firstUserIndex_ becomes -1, which also rules out
// deletion.
void CImportTemplateChoose::LoadTemplates()
{
    const LoadedTemplates loaded = LoadImportTemplates(Sheet().Document(), GetBuiltInTemplateFileName(TemplateType, Metric),
                                                       templates_, 0, false);
    firstUserIndex_ = loaded.ok ? loaded.firstUserIndex : -1;
    if (!loaded.ok)
        templates_.clear();
}

// Rebuilds the rows from templates_ and the current filters, then selects the earlier template
// again by name, since its row may have moved. Each AddString is paired with a push to
// rowTemplates_; leaving one out would shift the rows after it onto the wrong templates.
void CImportTemplateChoose::FillTemplateList()
{
    auto* list = GetDlgItemAs<CListBox>(kList);
    list->ResetContent();
    rowTemplates_.clear();
    // The way to a new template: one row before the list's templates.
    list->AddString(CString(kNewCustomTemplateRow));
    rowTemplates_.push_back(kNewTemplateRowMark);
    TemplateListFilter filter;
    filter.pageType = TemplateType;
    filter.paperFilter = PaperFilter;
    filter.metric = Metric != 0;
    filter.findText = FindText;
    filter.model = CutterModel();
    int select = -1;
    for (const TemplateListRow& row : BuildTemplateRows(templates_, firstUserIndex_, filter)) {
        const int at = list->AddString(row.text);
        rowTemplates_.push_back(row.templateIndex);
        // The first row with the name wins, whatever its case, and rows without a template are
        // passed over.
        if (select < 0 && row.templateIndex >= 0 && !selectedName_.empty()
            && platform::EqualsNoCase(row.text, selectedName_))
            select = at;
    }
    SetDlgItemText(kNumber, {});
    if (select >= 0) {
        list->SetCurSel(select);
        // Selecting a row from code sends no selection message, so the preview and the number are
        // updated here as well.
        const ImportTemplateStructure& templ = *templates_[static_cast<size_t>(rowTemplates_[select])];
        ShowTemplateInPreview(templ);
        SetDlgItemText(kNumber, platform::Format(u"%d", templ.templateNumber));
    } else if (!newTemplateRow_) {
        selectedName_.clear();
        PreviewShown = false;
        RefreshPreviewWindow();
    }
}

void CImportTemplateChoose::OnListSelection()
{
    auto* list = GetDlgItemAs<CListBox>(kList);
    int row = list->GetCurSel();
    if (row < 0)
        return;
    // A mark of -1 stands for a row without a template, so the selection moves on to the row
    // below, unless this is the last one. The mark is read again afterwards.
    if (rowTemplates_[static_cast<size_t>(row)] == -1 && row + 1 < list->GetCount())
        list->SetCurSel(++row);
    const int mark = rowTemplates_[static_cast<size_t>(row)];
    // Templates from firstUserIndex_ onwards are the user's own, and these alone show the delete
    // button. With firstUserIndex_ at 5, a mark of 4 hides it and 5 shows it; the new template
    // mark of -2 hides it too.
    GetDlgItem(kDelete)->ShowWindow(firstUserIndex_ >= 0 && mark >= firstUserIndex_ ? SW_SHOW : SW_HIDE);
    selectedIndex_ = -1;
    newTemplateRow_ = mark == kNewTemplateRowMark;
    selectedName_ = newTemplateRow_ ? CString() : list->GetText(row);
    const ImportTemplateStructure* found = nullptr;
    // Looks the template up by its exact row text. Where two templates share a name, the first one
    // in templates_ is taken. Empty slots are skipped, so selectedIndex_ refers to an existing
    // template.
    for (size_t i = 0; i < templates_.size() && !newTemplateRow_; ++i)
        if (templates_[i] && templates_[i]->name == selectedName_) {
            found = templates_[i].get();
            selectedIndex_ = static_cast<int>(i);
            break;
        }
    const bool user = firstUserIndex_ >= 0 && selectedIndex_ >= firstUserIndex_;
    // The new template row has no sizes to check yet, so Next is offered at once; a listed
    // template has to pass HasUsableSizes first.
    if (!found || HasUsableSizes(*found, user))
        Sheet().PostWizardButtons(PSWIZB_NEXT);
    // The selection text stands in for a number: it appears when the template number is 0 and
    // there is text to show.
    const bool showSelection = found && found->templateNumber == 0 && !found->selection.empty();
    SetDlgItemText(kSelection, showSelection ? found->selection : CString());
    GetDlgItem(kSelectionLabel)->ShowWindow(showSelection ? SW_SHOW : SW_HIDE);
    GetDlgItem(kSelection)->ShowWindow(showSelection ? SW_SHOW : SW_HIDE);
    SetDlgItemText(kNumber, found ? platform::Format(u"%d", found->templateNumber) : CString());
    ResetPagesForSelection();
    if (found) {
        ShowTemplateInPreview(*found);
    } else {
        PreviewShown = false;
        RefreshPreviewWindow();
    }
}

// Puts the identify and size pages back to the preferences, so that entries made for an earlier
// template do not carry over. SeedPages later replaces most of these with the template's own
// values.
void CImportTemplateChoose::ResetPagesForSelection()
{
    CImportTemplatePropSheet& sheet = Sheet();
    const Workspace* ws = GetWorkspace();
    const bool metric = Metric != 0;
    // The workspace's default bleed comes first; the fixed 3 mm or eighth of an inch serves when
    // there is no workspace.
    const int32_t bleed = ws ? ws->m_DefaultBleed : DefaultBleedOf(metric);
    OrvexDoc_struct& doc = sheet.Document();
    const CString bleedText = FormatMeasurement(doc, bleed, metric ? (1 | kUnitMillimetreFlag) : 0, 0, false, false);
    sheet.SimpleIdentifyPage.BleedText = bleedText;
    sheet.SizePage.BleedText = bleedText;
    sheet.SimpleIdentifyPage.BleedOn = PreferenceBit3(10) ? 1 : 0;
    sheet.SimpleIdentifyPage.ShowCutMark = 0;
    sheet.SimpleIdentifyPage.TwoSided = 0;
    const int crop = PreferenceBit3(2) ? 1 : 0;
    sheet.SimpleIdentifyPage.CropMarks = crop;
    sheet.SizePage.CropMarks = crop;
    sheet.SimpleIdentifyPage.Orientation = 0;
}

void CImportTemplateChoose::OnPaperFilter()
{
    PaperFilter = GetDlgItemAs<CComboBox>(kPaper)->GetCurSel();
    GetDlgItem(kSelectionLabel)->ShowWindow(SW_HIDE);
    GetDlgItem(kSelection)->ShowWindow(SW_HIDE);
    // The refill selects the same template again if it passes the new filter.
    FillTemplateList();
    if (selectedIndex_ >= 0 || newTemplateRow_)
        Sheet().PostWizardButtons(PSWIZB_NEXT);
}

void CImportTemplateChoose::OnDeleteTemplate()
{
    // Only the user's own templates can go; the built-in file stays as shipped.
    if (firstUserIndex_ < 0 || selectedIndex_ < firstUserIndex_ || static_cast<size_t>(selectedIndex_) >= templates_.size())
        return;
    const CString name = templates_[static_cast<size_t>(selectedIndex_)]->name;
    if (platform::ShowMessageBox(platform::Format(u"Delete template '%s'?", name.c_str()), {},
                                 MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The remaining templates are copied, not moved, so templates_ is still whole if the user's
    // file cannot be written and the method returns early.
    TemplateList kept;
    for (size_t i = 0; i < templates_.size(); ++i)
        if (templates_[i] && static_cast<int>(i) != selectedIndex_)
            kept.push_back(std::make_unique<ImportTemplateStructure>(*templates_[i]));
    // The list goes back under the same file name that LoadTemplates reads, so the reload below
    // shows the result and gives fresh indexes.
    if (!WriteTemplateFile(Sheet().Document(), GetBuiltInTemplateFileName(TemplateType, Metric), kept))
        return;
    selectedName_.clear();
    selectedIndex_ = -1;
    GetDlgItem(kDelete)->ShowWindow(SW_HIDE);
    LoadTemplates();
    FillTemplateList();
    Sheet().PostWizardButtons(0);
}

void CImportTemplateChoose::OnFindChange()
{
    // Runs on each change of the text, so the list narrows while the user types.
    FindText = GetDlgItemText(kFind);
    FillTemplateList();
}

void CImportTemplateChoose::OnShowAdditional()
{
    ShowAdditional = IsDlgButtonChecked(kShowAdditional);
}

void CImportTemplateChoose::OnShowPreview()
{
    ShowPreview = IsDlgButtonChecked(kShowPreview);
    RefreshPreviewWindow();
}

// Defined where CImportTemplatePreview is a complete type, which the owning pointer PreviewWindow
// needs in order to delete it.
CImportTemplateChoose::~CImportTemplateChoose() = default;

// Brings the window into line with ShowPreview and PreviewShown, and may be called at any time: it
// destroys the window when the preview is off, creates it on first need, and otherwise just shows
// the current values.
void CImportTemplateChoose::RefreshPreviewWindow()
{
    if (!ShowPreview) {
        if (PreviewWindow)
            PreviewWindow->DestroyWindow();
        PreviewWindow.reset();
        return;
    }
    if (!PreviewWindow) {
        try {
            PreviewWindow = std::make_unique<CImportTemplatePreview>(Sheet().Document(), this);
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"Template Preview");
            return;
        }
        // A window of its own beside the wizard, owned by the main frame.
        if (!PreviewWindow->Create(GetMainFrame())) {
            // Dropping the half-made object lets the next refresh try again from the start.
            PreviewWindow.reset();
            return;
        }
    }
    // Nothing chosen: the window says "Unselected".
    PreviewWindow->Show(PreviewShown ? Preview : TemplatePreviewValues{});
}

// Turns the option off so that the next refresh does not bring the window back. The page's own
// window may be gone by now, hence the handle test before touching the check box.
void CImportTemplateChoose::PreviewWindowClosed()
{
    ShowPreview = 0;
    if (GetSafeHwnd())
        CheckDlgButton(kShowPreview, 0);
}

// Copies the template into Preview, starting from empty values so that nothing of the previous
// template remains, and then shows it.
void CImportTemplateChoose::ShowTemplateInPreview(const ImportTemplateStructure& templ)
{
    TemplatePreviewValues& v = Preview;
    v = TemplatePreviewValues{};
    v.sheetWidth = templ.paperWidth;
    v.sheetHeight = templ.paperHeight;
    v.cellWidth = templ.designWidth;
    v.cellHeight = templ.designHeight;
    const int32_t bleed = templ.hasBleed ? templ.bleed : 0;
    // A template without a pitch of its own gets twice the bleed: 75000 for a bleed of 37500, and
    // 0 when it has no bleed.
    v.hPitch = templ.hasPitch ? templ.pitchHorizontal : 2 * bleed;
    v.vPitch = templ.hasPitch ? templ.pitchVertical : 2 * bleed;
    v.marginLeft = templ.marginLeft;
    v.marginTop = templ.marginTop;
    v.marginRight = templ.marginRight;
    v.marginBottom = templ.marginBottom;
    v.rows = static_cast<int32_t>(templ.upRows);
    v.columns = static_cast<int32_t>(templ.upColumns);
    v.bleedOn = templ.hasBleed != 0;
    v.bleed = bleed;
    v.cropMarkLength = templ.cropMarkLength;
    v.cropMarkOffset = templ.cropMarkOffset;
    v.creases = templ.creases;
    v.perforations = templ.perforations;
    v.drawCropMarks = templ.hasCropMarks != 0;
    // For the two cutter types tested here the mark follows templateFlag: a clear flag gives
    // showCutMark true and noCutMarkBox false, a set flag the reverse. For other types both are
    // true.
    v.showCutMark = templ.type != kTemplateVoruVod && templ.type != kTemplateTriumph ? true : !templ.templateFlag;
    v.longEdgeFeed = templ.longEdgeFeed != 0;
    v.templateType = templ.type;
    v.templateNumber = templ.templateNumber;
    v.metricTitle = Metric != 0;
    const bool cutter = templ.type == kTemplateVoruVod || templ.type == kTemplateTriumph;
    v.noCutMarkBox = !cutter || templ.templateFlag != 0;
    if (templ.hasCropMarks)
        v.cutterBackground = templ.layoutForm1;
    // Called once the other values are in place, since it works on the filled structure.
    ResolveTemplatePreviewCutter(Sheet().Document(), v);
    PreviewShown = true;
    RefreshPreviewWindow();
}

// Builds the starting point for a new template from the type, the metric setting and the paper
// filter. The result is null when NewImportTemplate gives nothing, and OnWizardNext then has to
// stay on the page.
std::unique_ptr<ImportTemplateStructure> CImportTemplateChoose::DefaultCustomTemplate() const
{
    auto templ = NewImportTemplate(false);
    if (!templ)
        return templ;
    ImportTemplateStructure& t = *templ;
    const uint32_t type = TemplateType;
    const bool metric = Metric != 0;
    // These types are laid out in rows and start with one row and one column; the others start
    // without a multiple-up layout and with counts of 0.
    const bool rowsType = type == kTemplateCards || type == kTemplateLabels || type == kTemplateVoruVod
        || type == kTemplateDuplo || type == kTemplateGraphicWhizard || type == kTemplateTriumph;
    t.type = type;
    if (rowsType) {
        t.multiUpMode = kMultiUpRows;
        t.upRows = t.upColumns = t.stackCount = 1;
        t.dataRepeat = 0;
        t.duplexMode = type == kTemplateLabels ? 0 : 1;
    } else {
        t.multiUpMode = kMultiUpNone;
        t.upRows = t.upColumns = t.stackCount = 0;
        t.dataRepeat = 0;
        t.duplexMode = type == kTemplateLetter2 || type == kTemplatePrecisionCardPro ? 1 : 0;
    }
    t.listValue = 0;
    t.backOrientation = kBackOrientationNone;
    t.templateNumber = FindFreeTemplateNumber(Sheet().Document(), 1, 100, metric);
    const Workspace* ws = GetWorkspace();
    // 75000 units are a quarter of an inch.
    t.minimumMargin = ws ? ws->m_PrinterMargin : 75000;
    t.hasDesignSize = t.hasPaperSize = 1;
    t.paperOrientation = 1;
    t.designRotated = 0;
    const int32_t a4w = 2480310, a4h = 3507870;
    const bool cardTypes = rowsType && type != kTemplateLabels;
    if (type == kTemplateLabels) {
        // Labels start at 4 by 1 inch, metric or not. Cards start at 7 by 5 inches, or 6 by 4 for
        // metric, and the remaining types fill the whole sheet.
        t.designWidth = 1200000;
        t.designHeight = 300000;
        t.designOrientation = 0;
        t.paperWidth = metric ? a4w : 2550000;
        t.paperHeight = metric ? a4h : 3300000;
    } else if (cardTypes) {
        t.designWidth = metric ? 1800000 : 2100000;
        t.designHeight = metric ? 1200000 : 1500000;
        t.designOrientation = 0;
        t.paperWidth = metric ? a4w : 2550000;
        t.paperHeight = metric ? a4h : 3300000;
    } else {
        t.paperWidth = t.designWidth = metric ? a4w : 2550000;
        t.paperHeight = t.designHeight = metric ? a4h : 3300000;
        t.designOrientation = 1;
    }
    // A paper filter replaces the default sheet, except for envelopes, and leaves the design size
    // alone. It must follow the size defaults above, which would otherwise overwrite it. Filter 0
    // means all papers and names no sheet.
    if (PaperFilter != 0 && type != kTemplateEnvelope)
        if (const auto sheet = DefaultPaperSizeOfFilter(PaperFilter, metric)) {
            t.paperWidth = sheet->shortSide;
            t.paperHeight = sheet->longSide;
        }
    // Takes back the hasDesignSize set earlier for every type, so it has to come after that
    // assignment.
    if (type == kTemplatePdf) {
        t.hasSplitPdf = 1;
        t.hasDesignSize = 0;
    }
    return templ;
}

// Returning -1 keeps the wizard on this page and 0 lets it move on. The template is handed to the
// sheet first, then the page sequence is built, then the pages are filled.
LRESULT CImportTemplateChoose::OnWizardNext()
{
    CImportTemplatePropSheet& sheet = Sheet();
    ImportTemplateStructure* templ = nullptr;
    if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(templates_.size())) {
        const ImportTemplateStructure& chosen = *templates_[static_cast<size_t>(selectedIndex_)];
        // Works on a copy, so that changes made from here on do not reach templates_. own_ is a
        // member because the sheet is given its address, which must stay valid after this method
        // returns.
        own_ = chosen;
        if (chosen.templateFlag) {
            own_.layoutForm1.clear();
            own_.layoutForm2.clear();
        }
        sheet.SelectListTemplate(&own_);
        templ = &own_;
    } else if (newTemplateRow_) {
        // The sheet takes ownership of the new template and hands back a plain pointer; null means
        // there is nothing to go on with.
        templ = sheet.StartCustomTemplate(DefaultCustomTemplate());
        if (!templ)
            return -1;
        sheet.TemplateTypeNameText = TemplateTypeName(TemplateType);
    } else {
        return -1;
    }
    sheet.BuildPageSequence();
    SeedPages(*templ);
    return 0;
}

// Overwrites the later pages with the template's values on each Next from this page. It may change
// templ itself, which is why it is given the working copy and not an entry of templates_.
void CImportTemplateChoose::SeedPages(ImportTemplateStructure& templ)
{
    CImportTemplatePropSheet& sheet = Sheet();
    OrvexDoc_struct& doc = sheet.Document();
    const bool metric = Metric != 0;
    const Workspace* ws = GetWorkspace();
    const int formUnit = ws ? static_cast<int>(ws->m_Preferences.FormUnit()) : 0;
    const int unit = metric ? 1 : formUnit;
    // The size page has units 0 to 2. Metric forces unit 1; otherwise a form unit of 3 becomes 0
    // and a higher one is cut to 2.
    const int sizeUnit = unit == 3 ? (metric ? 1 : 0) : std::min(unit, 2);
    for (CString* name : {&sheet.SizePage.TemplateName, &sheet.MultiUpPage.TemplateName,
                          &sheet.DocumentsPage.TemplateName, &sheet.CutMarkPage.TemplateName,
                          &sheet.IdentifyPage.TemplateName, &sheet.SimpleIdentifyPage.TemplateName,
                          &sheet.CustomPage.TemplateText})
        *name = templ.name;
    // Next can be pressed again after going back, so the marks left by an earlier pass are
    // cleared.
    sheet.SizePage.ShownThisPass = sheet.MultiUpPage.ShownThisPass = false;
    sheet.SizePage.LeftWithNext = false;
    sheet.CutMarkPage.Initialised = sheet.DocumentsPage.Initialised = false;
    sheet.SimpleIdentifyPage.ShownThisPass = sheet.IdentifyPage.ShownThisPass = false;
    // The number is shown for cutter types with a number other than 0, unless the model is 4;
    // template 12 then reads "#12".
    const bool numbered = IsCutterTemplateType(templ.type) && templ.templateNumber != 0 && CutterModel() != 4;
    const CString number = numbered ? platform::Format(u"#%u", static_cast<uint32_t>(templ.templateNumber)) : CString();
    sheet.IdentifyPage.NumberText = sheet.SimpleIdentifyPage.NumberText = number;
    if (templ.type == kTemplateVoruVod && number.empty()) {
        sheet.SimpleIdentifyPage.Miravel = 1;
        sheet.CustomPage.Miravel = 1;
        sheet.MiravelTemplate = true;
    }
    // The bleed: the template's, else the default once the template asks for one.
    const bool bleedOn = PreferenceBit3(10) || templ.hasBleed;
    sheet.SizePage.BleedOn = sheet.SimpleIdentifyPage.BleedOn = bleedOn ? 1 : 0;
    // A zero bleed is filled in even when bleed is off, so both bleed boxes show a real value.
    // hasBleed stays as it was, and the size calculations below test it.
    if (templ.bleed == 0)
        templ.bleed = DefaultBleedOf(metric);
    {
        // The braces end this object's life before the other measurements are formatted.
        MillimetreSwitchScope millimetres(doc, true);
        // The simple page reads its bleed in the size page's unit: a metric
        // default must not be read as inches.
        sheet.SimpleIdentifyPage.UnitIndex = static_cast<uint32_t>(sizeUnit);
        sheet.SimpleIdentifyPage.BleedText =
            FormatMeasurement(doc, templ.bleed, PageUnitCode(sizeUnit), 0, false, false);
        sheet.SizePage.BleedText = FormatMeasurement(doc, templ.bleed, PageUnitCode(sizeUnit), 0, false, false);
    }
    sheet.SimpleIdentifyPage.RowsText = platform::Format(u"%u", templ.upRows);
    sheet.SimpleIdentifyPage.ColumnsText = platform::Format(u"%u", templ.upColumns);
    // Bit 0 of the orientation is portrait: the default cards, wider than high, carry 0 and a full
    // letter page carries 1.
    sheet.SimpleIdentifyPage.Orientation = (templ.designOrientation & 1) ? 1 : 0;
    sheet.SimpleIdentifyPage.LongEdgeFeed = templ.longEdgeFeed;
    // The size page.
    CImportTemplateSize& s = sheet.SizePage;
    s.UnitIndex = sizeUnit;
    const uint32_t su = PageUnitCode(sizeUnit);
    s.PaperWidthText = FormatMeasurement(doc, templ.paperWidth, su, 0, false, false);
    s.PaperHeightText = FormatMeasurement(doc, templ.paperHeight, su, 1, false, false);
    // Tests hasBleed again because templ.bleed may just have been given a default that the design
    // does not contain.
    const int32_t bleed = templ.hasBleed ? templ.bleed : 0;
    s.DesignSizeWidthText = FormatMeasurement(doc, templ.designWidth, su, 0, false, false);
    s.DesignSizeHeightText = FormatMeasurement(doc, templ.designHeight, su, 1, false, false);
    // The design size includes the bleed on both sides, so the page itself is smaller by twice
    // that: 2100000 with a bleed of 37500 leaves 2025000, or 6.75 inches.
    s.DesignWidthText = FormatMeasurement(doc, templ.designWidth - 2 * bleed, su, 0, false, false);
    s.DesignHeightText = FormatMeasurement(doc, templ.designHeight - 2 * bleed, su, 1, false, false);
    s.PaperOrientation = static_cast<int>(templ.paperOrientation & 3);
    s.FrontOrientation = static_cast<int>(templ.designOrientation & 3);
    // The marker for no back orientation is tested before masking, as the mask turns every value
    // into an ordinary one from 0 to 3. The back then follows the front.
    s.BackOrientation = templ.backOrientation == kBackOrientationNone ? s.FrontOrientation
                                                                      : static_cast<int>(templ.backOrientation & 3);
    s.PaperCode = ClassifyPaperSize(templ.paperWidth, templ.paperHeight);
    // Classified without the bleed, to agree with the page size texts above.
    s.PageCode = ClassifyPaperSize(templ.designWidth - 2 * bleed, templ.designHeight - 2 * bleed);
    s.DesignRotated = templ.designRotated;
    s.LongEdgeFeed = templ.longEdgeFeed;
    // A duplex mode outside 0 to 2 falls back to 0.
    s.PageFormat = templ.duplexMode >= 0 && templ.duplexMode <= 2 ? templ.duplexMode : 0;
    // Needs exact equality; a design one unit smaller than the sheet does not count as the whole
    // sheet.
    s.WholeSheet = templ.paperWidth == templ.designWidth && templ.paperHeight == templ.designHeight;
    s.CropMarks = templ.hasCropMarks || PreferenceBit3(2) ? 1 : 0;
    s.ShowCutMark = IsCutterTemplateType(templ.type) && !templ.templateFlag ? 1 : 0;
    if (!ShowAdditional) {
        sheet.SimpleIdentifyPage.PaperName = platform::Format(u"%s x %s", s.PaperWidthText, s.PaperHeightText);
        sheet.SimpleIdentifyPage.PageName = platform::Format(u"%s x %s", s.DesignWidthText, s.DesignHeightText);
    }
    // The multi-up page.
    CImportTemplateMultiUp& m = sheet.MultiUpPage;
    // The multi-up page replaces unit 3 with 0 but, unlike the size page, does not cut higher
    // units to 2. The unit index and the texts must use the same choice.
    const uint32_t mu = PageUnitCode(unit == 3 ? 0 : unit);
    m.UnitIndex = unit == 3 ? 0 : unit;
    m.Columns = static_cast<int>(templ.upColumns);
    m.Rows = static_cast<int>(templ.upRows);
    m.Direction = templ.multiUpMode == kMultiUpColumns ? 1 : 0;
    m.StackCount = static_cast<int>(templ.stackCount);
    m.ZSort = templ.stackCount > 0 && !templ.stacked ? 1 : 0;
    const bool twoSided = templ.duplexMode == 1 || templ.duplexMode == 2;
    // A new custom template with two sides starts with the same data on both; a listed one follows
    // its stored mark.
    m.SameDataFrontBack = templ.stackMarkB || (sheet.CustomMode() && twoSided) ? 1 : 0;
    m.RepeatThroughStack = templ.dataRepeatPositive;
    m.LeftText = FormatMeasurement(doc, templ.marginLeft, mu, 0, false, false);
    m.RightText = FormatMeasurement(doc, templ.marginRight, mu, 0, false, false);
    m.TopText = FormatMeasurement(doc, templ.marginTop, mu, 1, false, false);
    m.BottomText = FormatMeasurement(doc, templ.marginBottom, mu, 1, false, false);
    m.PitchHText = FormatMeasurement(doc, templ.pitchHorizontal, mu, 0, false, false);
    m.PitchVText = FormatMeasurement(doc, templ.pitchVertical, mu, 1, false, false);
    // A negative repeat is raised to 0 before the conversion; printed as unsigned, -1 would read
    // 4294967295.
    m.DataRepeatText = platform::Format(u"%u", static_cast<uint32_t>(std::max(0, templ.dataRepeat)));
    m.FrontBackground = templ.layoutForm1;
    m.BackBackground = templ.layoutForm2;
    // The crop marks page.
    CImportTemplateCutMark& c = sheet.CutMarkPage;
    // Takes the multi-up page's unit, because the length and offset below are formatted with that
    // page's code.
    c.Unit = static_cast<uint32_t>(m.UnitIndex);
    c.MultipleUp = templ.cropMarksV ? 1 : 0;
    c.Type = templ.cropMarksCustom ? 1 : 0;
    c.HorizontalText = platform::Format(u"%u", templ.cropMarksHor);
    c.VerticalText = platform::Format(u"%u", templ.cropMarksVer);
    c.LengthText = FormatMeasurement(doc, templ.cropMarkLength, mu, 0, false, false);
    c.OffsetText = FormatMeasurement(doc, templ.cropMarkOffset, mu, 0, false, false);
    // The documents page.
    CImportTemplateDocuments& d = sheet.DocumentsPage;
    d.PageFormat = s.PageFormat;
    d.PdfDocument = templ.splitPdfSecond;
    // An empty range in the template leaves the page's present range in place.
    if (!templ.splitPdfFirst.empty())
        d.PageRange = templ.splitPdfFirst;
    // A missing entry gives an empty name, so lists with no image or one image need no special
    // case.
    const auto nameAt = [](const std::vector<CString>& list, size_t i) { return i < list.size() ? list[i] : CString(); };
    d.FrontPrint = nameAt(templ.printImages, 0);
    d.BackPrint = nameAt(templ.printImages, 1);
    // The fallback is for the whole list, not for each side: if images holds just a front, the
    // back stays empty even when printImages has two entries.
    const std::vector<CString>& sides = templ.images.empty() ? templ.printImages : templ.images;
    d.FrontImage = nameAt(sides, 0);
    d.BackImage = nameAt(sides, 1);
    sheet.IdentifyPage.TwoSided = sheet.SimpleIdentifyPage.TwoSided = twoSided ? 1 : 0;
}
