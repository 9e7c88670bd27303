/*
 * Decides which pages the template wizard shows and moves their answers into an
 * ImportTemplateStructure. selected_ points either to a template owned elsewhere or to
 * customTemplate_, which the sheet owns. BuildPageSequence derives the pages and simpleIdentify_
 * from that selection, and TransferAnswersToTemplate uses simpleIdentify_ to choose the page it
 * reads, so the sequence has to be built after a selection and before a transfer.
 * SaveCustomTemplate copies the custom template, runs the same transfer over the copy and stores
 * it in the template list and its file.
 */
#include "wizard/CImportTemplatePropSheet.h"

#include "app/CutterBackgroundForm.h"
#include "model/MeasurementTexts.h"
#include "core/NumberTexts.h"
#include "imposition/TemplateFileWriter.h"
#include "wizard/TemplatePageRules.h"
#include "wizard/TemplateTypeNames.h"
#include "workspace/Workspace.h"
#include "core/MilliDotsToDots.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

// A size answer replaces the template's value only when it differs in
// whole dots, so that an unchanged answer keeps the exact value.
void TakeSizeAnswer(int32_t& field, int32_t value)
{
    if (MilliDotsToDots(value) != MilliDotsToDots(field))
        field = value;
}

// Position tells the side: index 0 is the front, index 1 the back. With only a back name an empty
// front is stored, so the back stays at index 1; with neither the list is empty.
void TakeTwoNames(std::vector<CString>& list, const CString& front, const CString& back)
{
    list.clear();
    if (!front.empty() || !back.empty()) {
        list.push_back(front);
        list.push_back(back);
    }
}

void TakeFrontName(std::vector<CString>& list, const CString& front)
{
    list.clear();
    if (!front.empty())
        list.push_back(front);
}

}  // namespace

CImportTemplatePropSheet::CImportTemplatePropSheet(OrvexDoc_struct& doc, CWnd* parent)
    : CPropertySheet(platform::LoadString(25833), parent), doc_(&doc)
{
    SetWizardMode();
    ShowApplyButton(false);
    ShowHelpButton(false);
    // Only the choice page is present at first; the others depend on the template and come from
    // BuildPageSequence.
    AddPage(&ChoosePage);
    SizePage.Document = &doc;
    ChoosePage.Metric = (doc.UnitSwitches & kDocMetricSwitch) ? 1 : 0;
}

// The pages are members: they leave the sheet before they are destroyed.
CImportTemplatePropSheet::~CImportTemplatePropSheet()
{
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
}

void CImportTemplatePropSheet::SelectListTemplate(ImportTemplateStructure* templ)
{
    // The sheet does not own templ, which must live as long as it is selected. A former custom
    // template is freed here, so pointers to it end with this call.
    customMode_ = false;
    customTemplate_.reset();
    selected_ = templ;
}

ImportTemplateStructure* CImportTemplatePropSheet::StartCustomTemplate(std::unique_ptr<ImportTemplateStructure> templ)
{
    customTemplate_ = std::move(templ);
    // A null argument leaves custom mode off and nothing selected.
    customMode_ = customTemplate_ != nullptr;
    selected_ = customTemplate_.get();
    return selected_;
}

void CImportTemplatePropSheet::BuildPageSequence()
{
    // Page 0, the choice page, stays. Later pages move down after each removal, so index 1 is
    // removed until one page is left.
    while (GetPageCount() > 1)
        RemovePage(1);
    // Reset before the early return, so that a transfer without a selection cannot follow an
    // earlier template's simple page.
    simpleIdentify_ = false;
    if (!selected_)
        return;
    const ImportTemplateStructure& t = *selected_;
    const bool additional = ChoosePage.ShowAdditional != 0;
    if (customMode_) {
        AddPage(&CustomPage);
    } else if (t.type != kTemplatePdf) {
        // Without the additional settings the short identify page stands in for the full one. PDF
        // templates get neither.
        simpleIdentify_ = !additional;
        AddPage(simpleIdentify_ ? static_cast<CPropertyPage*>(&SimpleIdentifyPage) : &IdentifyPage);
    }
    if (t.hasPaperSize || t.hasDesignSize)
        AddPage(&SizePage);
    const bool letterTypes = t.type == kTemplateLetter1 || t.type == kTemplateLetter2;
    // A custom letter template gets the layout page even while its mode is none, so that a layout
    // can be chosen at all. PDF templates never get it.
    if ((customMode_ && letterTypes) || (t.multiUpMode != kMultiUpNone && t.type != kTemplatePdf))
        AddPage(&MultiUpPage);
    if (t.cropMarksHor > 0 && t.cropMarksVer > 0) {
        AddPage(&CutMarkPage);
        // Set first and cleared below when the documents page follows, so the order of these two
        // blocks matters.
        CutMarkPage.LastPage = true;
    }
    // Labels need the documents page only when they carry a split PDF or images; other types
    // always qualify.
    const bool documents = t.type != kTemplateLabels || t.hasSplitPdf || !t.images.empty() || !t.printImages.empty();
    if (additional && documents) {
        AddPage(&DocumentsPage);
        CutMarkPage.LastPage = false;
    }
}

bool CImportTemplatePropSheet::AskExit()
{
    return platform::ShowMessageBox(platform::LoadString(61311), {}, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Writes the page answers into templ, which may be the selected template or a copy. Each template
// type takes its own branch, and the identify answers are added for all types at the end.
void CImportTemplatePropSheet::TransferAnswersToTemplate(ImportTemplateStructure& templ)
{
    OrvexDoc_struct& doc = *doc_;
    const bool useSimple = simpleIdentify_ && !customMode_;
    // The answers are taken as typed: no limit messages while they are read.
    if (GetWorkspace())
        GetWorkspace()->m_Preferences.OptionWords[2] &= ~Preferences::kCheckParsedValues;
    MillimetreSwitchScope millimetres(doc, true);
    int32_t bleed = 0;
    if (useSimple && SimpleIdentifyPage.BleedOn)
        bleed = ParseMeasurement(doc, SimpleIdentifyPage.BleedText, SimpleIdentifyPage.UnitCode(), 2, 0);
    else if (SizePage.BleedOn)
        bleed = SizePage.Parse(SizePage.BleedText, 0, 2);
    // The sign is dropped, so a bleed typed as -3 counts as 3.
    bleed = std::abs(bleed);
    if (useSimple) {
        templ.backOrientation = static_cast<uint32_t>(SimpleIdentifyPage.Orientation);
        const bool twoSided = SimpleIdentifyPage.TwoSided != 0;
        templ.duplexMode = twoSided ? 1 : 0;
        templ.dataRepeatPositive = twoSided ? 1 : 0;
        templ.stackMarkB = twoSided ? 1 : 0;
    }
    const uint32_t orientation = useSimple ? static_cast<uint32_t>(SimpleIdentifyPage.Orientation)
                                           : static_cast<uint32_t>(SizePage.FrontOrientation);
    const bool bleedBox = useSimple ? SimpleIdentifyPage.BleedOn != 0 : SizePage.BleedOn != 0;
    // These helpers capture by reference and act when called, so each type below can apply them in
    // its own order.
    const auto cropAndCutMark = [&] {
        templ.hasCropMarks = (useSimple ? SimpleIdentifyPage.CropMarks : SizePage.CropMarks) ? 1 : 0;
        // The flag is the reverse of the box: a ticked cut mark stores 0.
        templ.templateFlag = (useSimple ? SimpleIdentifyPage.ShowCutMark : SizePage.ShowCutMark) ? 0 : 1;
    };
    const auto sheetOrientation = [&] {
        if (!useSimple)
            templ.paperOrientation = static_cast<uint32_t>(SizePage.PaperOrientation);
        // The orientation takes bits 22 and 23 of the flags. The mask clears both and leaves the
        // rest; orientation 2, for example, sets 0x800000.
        doc.PageSetup.flags = (doc.PageSetup.flags & ~(3u << 22)) | ((templ.paperOrientation & 3) << 22);
    };
    const auto paperSizes = [&] {
        TakeSizeAnswer(templ.paperWidth, SizePage.Parse(SizePage.PaperWidthText, 0, 30));
        TakeSizeAnswer(templ.paperHeight, SizePage.Parse(SizePage.PaperHeightText, 1, 30));
    };
    const auto formSizes = [&] {
        TakeSizeAnswer(templ.designWidth, SizePage.Parse(SizePage.DesignWidthText, 0, 0));
        TakeSizeAnswer(templ.designHeight, SizePage.Parse(SizePage.DesignHeightText, 1, 0));
    };
    const auto bleedAnswer = [&] {
        // With the box off only the flag is cleared; the template's bleed value stays.
        templ.hasBleed = bleedBox ? 1 : 0;
        if (bleedBox)
            templ.bleed = bleed;
    };
    switch (templ.type) {
    case kTemplateLetter1:
    case kTemplateLetter2:
        // With a paper size the page setup follows the sheet's orientation; in the other branch it
        // follows the form's.
        if (templ.type == kTemplateLetter1 || templ.hasPaperSize) {
            sheetOrientation();
            paperSizes();
            templ.designOrientation = orientation;
            formSizes();
        } else {
            templ.designOrientation = orientation;
            doc.PageSetup.flags = (doc.PageSetup.flags & ~(3u << 22)) | ((orientation & 3) << 22);
            templ.designRotated = SizePage.DesignRotated ? 1 : 0;
            formSizes();
            if (!useSimple)
                templ.paperOrientation = static_cast<uint32_t>(SizePage.PaperOrientation);
            paperSizes();
        }
        bleedAnswer();
        cropAndCutMark();
        // TransferLayoutAnswers ends with ApplyTwoSidedAnswer, so the two-sided answer is applied
        // once on either path.
        if (templ.multiUpMode != kMultiUpNone)
            TransferLayoutAnswers(templ);
        else
            ApplyTwoSidedAnswer(templ);
        if (templ.type == kTemplateLetter1) {
            TakeFrontName(templ.printImages, DocumentsPage.FrontPrint);
            TakeFrontName(templ.images, DocumentsPage.FrontImage);
        } else {
            TransferDocumentAnswers(templ, true);
        }
        break;
    case kTemplatePdf:
    case kTemplateEnvelope:
        // A custom template of these types takes the sheet size as its form size, directly and
        // without the whole-dot comparison.
        if (customMode_) {
            templ.designWidth = SizePage.Parse(SizePage.PaperWidthText, 0, 30);
            templ.designHeight = SizePage.Parse(SizePage.PaperHeightText, 1, 30);
        } else {
            templ.designOrientation = orientation;
            formSizes();
        }
        templ.designRotated = SizePage.DesignRotated ? 1 : 0;
        sheetOrientation();
        paperSizes();
        if (customMode_)
            doc.PageSetup.SetOrientation(templ.paperOrientation);
        templ.duplexMode = SizePage.PageFormat;
        templ.splitPdfSecond = DocumentsPage.PdfDocument;
        templ.splitPdfFirst = DocumentsPage.PageRange;
        // Without a booklet the template is set to a single up: one row, one column, no multi-up
        // mode.
        if (!SizePage.Booklet) {
            templ.multiUpMode = kMultiUpNone;
            templ.upRows = templ.upColumns = 1;
        }
        ApplyTwoSidedAnswer(templ);
        break;
    default:
        templ.designOrientation = orientation;
        templ.designRotated = SizePage.DesignRotated ? 1 : 0;
        templ.hasBleed = bleedBox ? 1 : 0;
        // With a bleed the form size comes from the design size texts, each falling back to the
        // plain form text when empty. These values are stored directly, even if they differ by
        // less than a dot.
        if (bleedBox && bleed != 0) {
            templ.bleed = bleed;
            const CString& w = SizePage.DesignSizeWidthText.empty() ? SizePage.DesignWidthText
                                                                   : SizePage.DesignSizeWidthText;
            const CString& h = SizePage.DesignSizeHeightText.empty() ? SizePage.DesignHeightText
                                                                    : SizePage.DesignSizeHeightText;
            templ.designWidth = SizePage.Parse(w, 0, 0);
            templ.designHeight = SizePage.Parse(h, 1, 0);
        } else {
            formSizes();
        }
        sheetOrientation();
        cropAndCutMark();
        paperSizes();
        // This sets stackMarkB, which the test below reads to decide between both sides and the
        // front only, so it has to run first.
        TransferLayoutAnswers(templ);
        if (templ.type != kTemplateLabels) {
            if (templ.stackMarkB) {
                TransferDocumentAnswers(templ, true);
            } else {
                TakeFrontName(templ.printImages, DocumentsPage.FrontPrint);
                TakeFrontName(templ.images, DocumentsPage.FrontImage);
            }
        }
        break;
    }
    if (GetWorkspace())
        GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences::kCheckParsedValues;
    CImportTemplateIdentifyBase& identify = useSimple ? static_cast<CImportTemplateIdentifyBase&>(SimpleIdentifyPage)
                                                      : IdentifyPage;
    // An untouched identify page leaves the template's wizard fields alone, and the job name is
    // taken only when it was itself edited.
    if (identify.Changed) {
        if (identify.JobChanged)
            templ.wizardJobName = identify.JobName;
        if (useSimple && !SimpleIdentifyPage.CropMarks)
            templ.wizardNoCropMarks = 1;
        // Copies, so that an added extension does not change the text held by the page.
        CString front = identify.FrontForm, back = identify.BackForm;
        EnsureDtdExtension(front);
        EnsureDtdExtension(back);
        if (!front.empty())
            templ.wizardFrontFile = front;
        if (!back.empty())
            templ.wizardBackFile = back;
        templ.wizardPagesSet = 1;
    }
}

void CImportTemplatePropSheet::TransferLayoutAnswers(ImportTemplateStructure& templ)
{
    OrvexDoc_struct& doc = *doc_;
    // A page format outside 0 to 2 is stored as 0; -1, for example, gives 0.
    templ.duplexMode = SizePage.PageFormat >= 0 && SizePage.PageFormat <= 2 ? SizePage.PageFormat : 0;
    // If the layout page was not shown in this pass, rows, margins, pitch and backgrounds keep the
    // template's own values.
    if (MultiUpPage.ShownThisPass) {
        CImportTemplateMultiUp& m = MultiUpPage;
        uint32_t mode = m.Direction == 1 ? kMultiUpColumns : kMultiUpRows;
        // Long edge feed swaps the two directions: a choice of rows is stored as columns and the
        // reverse.
        if (selected_ && selected_->longEdgeFeed)
            mode = mode == kMultiUpRows ? kMultiUpColumns : kMultiUpRows;
        templ.multiUpMode = mode;
        // Negative counts become 0 before the cast; -1 would otherwise turn into 4294967295.
        templ.upRows = static_cast<uint32_t>(std::max(0, m.Rows));
        templ.upColumns = static_cast<uint32_t>(std::max(0, m.Columns));
        // The typed stack count applies only with Z sort or with the same data on both sides.
        // Otherwise it is 1 for a VoruVod template with additional settings and 0 for the rest.
        if (m.ZSort || m.SameDataFrontBack)
            templ.stackCount = static_cast<uint32_t>(std::max(0, m.StackCount));
        else
            templ.stackCount = templ.type == kTemplateVoruVod && ChoosePage.ShowAdditional ? 1 : 0;
        templ.stackMarkB = m.SameDataFrontBack ? 1 : 0;
        const uint32_t unit = m.UnitIndex == 1 ? (1 | kUnitMillimetreFlag) : static_cast<uint32_t>(m.UnitIndex);
        templ.marginLeft = ParseMeasurement(doc, m.LeftText, unit, 29, 0);
        templ.marginRight = ParseMeasurement(doc, m.RightText, unit, 29, 0);
        templ.marginTop = ParseMeasurement(doc, m.TopText, unit, 29, 1);
        templ.marginBottom = ParseMeasurement(doc, m.BottomText, unit, 29, 1);
        // The flag is only raised here: when all four margins are 0 it keeps its earlier value.
        // hasPitch below follows the same rule.
        if (templ.marginLeft || templ.marginRight || templ.marginTop || templ.marginBottom)
            templ.hasMargins = 1;
        templ.pitchHorizontal = ParseMeasurement(doc, m.PitchHText, unit, 27, 0);
        templ.pitchVertical = ParseMeasurement(doc, m.PitchVText, unit, 27, 1);
        if (templ.pitchHorizontal || templ.pitchVertical)
            templ.hasPitch = 1;
        templ.dataRepeat = TextToInt(m.DataRepeatText);
        if (templ.dataRepeat > 1)
            templ.dataRepeatPositive = m.RepeatThroughStack ? 1 : 0;
        // A cutter template that already has a background keeps it, judged for each side on its
        // own. Other types take the page's name, even an empty one.
        const bool cutter = IsCutterTemplateType(templ.type);
        if (!(cutter && !templ.layoutForm1.empty()))
            templ.layoutForm1 = m.FrontBackground;
        if (!(cutter && !templ.layoutForm2.empty()))
            templ.layoutForm2 = m.BackBackground;
    }
    if (CutMarkPage.Initialised) {
        CImportTemplateCutMark& c = CutMarkPage;
        // Declining the marks sets both counts to 0 and records the refusal; the other branch
        // clears that record.
        if (c.DoNotCreate) {
            templ.cropMarksHor = templ.cropMarksVer = 0;
            templ.wizardNoCropMarks = 1;
        } else {
            templ.cropMarksV = c.MultipleUp ? 1 : 0;
            templ.cropMarksCustom = c.Type ? 1 : 0;
            templ.cropMarksHor = static_cast<uint32_t>(std::max(0, TextToInt(c.HorizontalText)));
            templ.cropMarksVer = static_cast<uint32_t>(std::max(0, TextToInt(c.VerticalText)));
            const uint32_t unit = c.Unit == 1 ? (1 | kUnitMillimetreFlag) : c.Unit;
            templ.cropMarkOffset = ParseMeasurement(doc, c.OffsetText, unit, 0, 0);
            templ.cropMarkLength = ParseMeasurement(doc, c.LengthText, unit, 0, 0);
            templ.wizardNoCropMarks = 0;
        }
    }
    // Comes last because it may replace the duplexMode and stack values set above.
    ApplyTwoSidedAnswer(templ);
}

void CImportTemplatePropSheet::ApplyTwoSidedAnswer(ImportTemplateStructure& templ)
{
    // Only the short identify page carries this answer; other sequences keep what the transfer has
    // set.
    if (!simpleIdentify_ || customMode_)
        return;
    const bool duplex = templ.duplexMode == 1 || templ.duplexMode == 2;
    if (SimpleIdentifyPage.TwoSided) {
        // Either duplex mode already satisfies a two-sided answer, so mode 2 stays 2. Only a
        // one-sided template is moved to mode 1, with a stack count of at least 1.
        if (!duplex) {
            templ.duplexMode = 1;
            templ.stackMarkB = 1;
            templ.stackCount = MultiUpPage.StackCount > 0 ? static_cast<uint32_t>(MultiUpPage.StackCount) : 1;
        }
    } else {
        templ.duplexMode = 0;
        templ.stackMarkB = 0;
    }
}

void CImportTemplatePropSheet::TransferDocumentAnswers(ImportTemplateStructure& templ, bool bothSides)
{
    if (!bothSides)
        return;
    TakeTwoNames(templ.printImages, DocumentsPage.FrontPrint, DocumentsPage.BackPrint);
    TakeTwoNames(templ.images, DocumentsPage.FrontImage, DocumentsPage.BackImage);
}

// Builds the stored form of the custom template field by field, lets the page answers override it,
// and then replaces or appends the list entry and writes the list. Without a custom template
// nothing happens.
void CImportTemplatePropSheet::SaveCustomTemplate()
{
    if (!customMode_ || !selected_)
        return;
    ImportTemplateStructure& s = *selected_;
    // Has to come before the copy below, so that a background assigned to s also reaches the saved
    // template.
    if ((s.type == kTemplateVoruVod || s.type == kTemplateTriumph) && !s.templateFlag && s.layoutForm1.empty())
        AssignCutterBackgroundForm(*doc_, s);
    std::unique_ptr<ImportTemplateStructure> saved = NewImportTemplate(false);
    if (!saved)
        return;
    ImportTemplateStructure& n = *saved;
    n.name = CustomPage.TemplateText;
    n.type = s.type;
    n.listValue = s.listValue;
    n.templateNumber = s.templateNumber;
    n.splitPdfSecond = s.splitPdfSecond;
    n.splitPdfFirst = s.splitPdfFirst;
    n.spareText2 = s.spareText2;
    n.layoutForm1 = s.layoutForm1;
    n.layoutForm2 = s.layoutForm2;
    n.formNames = s.formNames;
    n.images = s.images;
    n.printImages = s.printImages;
    // When the whole sheet is used, the form takes the sheet's size and orientation, and
    // designRotated keeps the new structure's own value.
    if (SizePage.WholeSheet) {
        n.designOrientation = s.paperOrientation;
        n.designWidth = s.paperWidth;
        n.designHeight = s.paperHeight;
    } else {
        n.designOrientation = s.designOrientation;
        n.designRotated = s.designRotated;
        n.designWidth = s.designWidth;
        n.designHeight = s.designHeight;
    }
    n.paperOrientation = s.paperOrientation;
    n.paperWidth = s.paperWidth;
    n.paperHeight = s.paperHeight;
    n.longEdgeFeed = s.longEdgeFeed;
    n.backOrientation = s.backOrientation;
    n.multiUpMode = s.multiUpMode;
    n.upRows = s.upRows;
    n.upColumns = s.upColumns;
    n.stackCount = s.stackCount;
    n.dataRepeat = s.dataRepeat;
    if (s.dataRepeat > 1)
        n.dataRepeatPositive = s.dataRepeatPositive;
    n.customUps = s.customUps;
    n.hasMargins = s.hasMargins;
    n.hasPitch = s.hasPitch;
    n.wizardNoCropMarks = s.wizardNoCropMarks;
    n.hasDesignSize = s.hasDesignSize;
    n.hasPaperSize = s.hasPaperSize;
    n.hasSplitPdf = s.hasSplitPdf;
    n.temporaryImages = s.temporaryImages;
    n.stackMarkB = s.stackMarkB;
    // The condition covers both terms, so either an existing stacked flag or a VoruVod stack count
    // above 0 gives 1.
    n.stacked = s.stacked || (s.type == kTemplateVoruVod && s.stackCount > 0) ? 1 : 0;
    n.hasBleed = s.hasBleed;
    n.bleed = s.bleed;
    // Margins are stored without the bleed: a margin of 500 with a bleed of 100 is kept as 400.
    // Where the transfer below takes over a shown layout page, its typed margins replace these.
    n.marginLeft = s.marginLeft - s.bleed;
    n.marginRight = s.marginRight - s.bleed;
    n.marginTop = s.marginTop - s.bleed;
    n.marginBottom = s.marginBottom - s.bleed;
    n.minimumMargin = s.minimumMargin;
    // With a single column there is no distance between ups, so the pitch is the form's width; a
    // single row uses its height in the same way.
    n.pitchHorizontal = s.upColumns > 1 ? s.pitchHorizontal : s.designWidth;
    n.pitchVertical = s.upRows > 1 ? s.pitchVertical : s.designHeight;
    n.duplexMode = s.duplexMode;
    if (s.hasCropMarks) {
        n.cropMarksHor = s.cropMarksHor;
        n.cropMarksVer = s.cropMarksVer;
        if (s.multiUpMode != kMultiUpNone)
            n.cropMarksV = s.cropMarksV;
    }
    ApplyVoruVodFeedDefault(n);
    // Runs after the copying, so that answers on the pages win over the values taken from s.
    TransferAnswersToTemplate(n);
    // Name and number are copied out before ownership of the structure passes to the list; the
    // message at the end uses them.
    const CString savedName = n.name;
    const int32_t number = n.templateNumber;
    // A VoruVod template counts as numbered only with a number other than 0, a Triumph template
    // always.
    const bool numbered = (n.type == kTemplateVoruVod && number != 0) || n.type == kTemplateTriumph;
    TemplateList& list = ChoosePage.MutableTemplates();
    const int index = FindTemplateIndex(list, n);
    // A match is replaced in place, which keeps the order of the list; otherwise the template goes
    // to the end.
    if (index >= 0)
        list[static_cast<size_t>(index)] = std::move(saved);
    else
        list.push_back(std::move(saved));
    // The whole list is written to the file for this type and measuring system. If writing fails,
    // the message below is not shown.
    if (!WriteTemplateFile(*doc_, GetBuiltInTemplateFileName(s.type, ChoosePage.Metric != 0), list))
        return;
    const CString text = numbered
        ? platform::FormatRuntime(platform::LoadString(15423), static_cast<uint32_t>(number), savedName)
        : platform::FormatRuntime(platform::LoadString(15677), savedName);
    platform::ShowMessageBox(text, {}, MB_OK | MB_ICONWARNING);
}

CString FormatCutterBackgroundNote(uint32_t unit)
{
    // Unit 1 reads as MM, every other code as inches.
    return platform::FormatRuntime(platform::LoadString(15693), CString(unit == 1 ? u"MM" : u"inches"));
}
