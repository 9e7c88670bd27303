/*
 * Fills the properties dialog for one file and shows it. The extension chooses the path: a job is
 * read into a job record, anything else into a temporary document, and the values found are turned
 * into display text. Both paths share the helpers for sizes, template text and data source. Only a
 * changed job description is written back to disk.
 */
#include "app/DesignFileProperties.h"

#include <array>
#include <memory>

#include "app/CFileProperties.h"
#include "app/CMainFrame.h"
#include "app/DesignFileCommands.h"
#include "app/DesignFileListNames.h"
#include "model/MeasurementTexts.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"

namespace {

// Indexed by template kind, so the order is fixed, and kDesignPropertyCutterKind must stay the
// index of its entry.
constexpr std::array<std::u16string_view, 10> kDesignPropertyKinds{
    u"Card", u"Label", u"Single sided Letter", u"Double sided Letter", u"PDF document",
    u"VoruVod", u"Envelope", u"Duplo", u"Graphic Whizard", u"Triumph"};
constexpr uint32_t kDesignPropertyCutterKind = 5;
constexpr uint32_t kDesignPropertyMetricUnit = UnitCentimetre + kUnitMillimetreFlag;  // millimetres

CString DesignPropertyNoData(int count)
{
    // The format may come from the string table, so it is applied at run time and has to take a
    // single unsigned count.
    CString format = platform::LoadString(25544);
    if (format.empty())
        format = u"NO DATA: %u records";
    return platform::FormatRuntime(format, static_cast<unsigned>(count));
}

CString DesignPropertySize(OrvexDoc_struct& doc, int32_t width, int32_t height, uint32_t unit, const CString& tail)
{
    // Only when both sides are 0 is the size shown as "?"; a single 0 is still formatted. The tail
    // is kept in either case.
    if (width == 0 && height == 0)
        return u"?" + tail;
    return platform::Format(u"%s x %s%s", FormatMeasurement(doc, width, unit, 0, false, false),
                            FormatMeasurement(doc, height, unit, 1, false, false), tail);
}

void DesignPropertyData(CFileProperties& dialog, const CString& dataFile, bool noData, int count)
{
    // No-data mode wins over any file name. It uses type 3, the same code DesignFileDataType gives
    // for an empty name.
    if (noData) {
        dialog.m_NoData = 1;
        dialog.m_DataType = 3;
        dialog.m_DataFileName = DesignPropertyNoData(count);
        return;
    }
    dialog.m_DataFileName = dataFile;
    dialog.m_DataType = DesignFileDataType(dataFile);
}

void FillJobProperties(CMainFrame& frame, CDravikDoc& document, CVplJob& job, CFileProperties& dialog)
{
    dialog.m_Description = job.title;
    const JobTemplate& templ = job.sheet.templ;
    if (!templ.name.empty())
        dialog.m_TemplateName = DesignFileTemplateText(templ.name, templ.number, templ.minor);
    const int paper = ClassifyPaperSize(job.paperWidth, job.paperHeight);
    // These paper classes and the flexible-mode numbers are shown in millimetres whatever unit the
    // user prefers: a template minor of 200 is enough on its own. Otherwise the preferred form
    // unit applies.
    const bool metric = (paper >= 2 && paper <= 5) || paper == 14 || paper == 15 || paper == 21 || paper == 22 ||
                        IsFlexModeNumber(templ.minor);
    const uint32_t unit = metric ? kDesignPropertyMetricUnit
                                 : static_cast<uint32_t>(frame.m_Workspace.m_Preferences.FormUnit());
    const CString bleed = platform::Format(u"    Bleed: %s  ", FormatMeasurement(document, job.options.bleed, unit, 0, false, false));
    dialog.m_PaperSize = DesignPropertySize(document, job.paperWidth, job.paperHeight, unit, bleed);
    // The job keeps no Dutch-cuts layout, so its rows and columns are shown.
    dialog.m_PaperSize2 = platform::Format(u"Rows: %u, Columns: %u", static_cast<unsigned>(job.rows),
                                           static_cast<unsigned>(job.columns));
    dialog.m_ResourceSet = job.resourceSetName.empty() ? CString(u"Unknown") : job.resourceSetName + u".env";
    dialog.m_Creator = job.creatorText;
    CStringArray forms, backgrounds;
    CollectFormFiles(document, job, forms, backgrounds, true, false);
    dialog.m_PageNames = forms;
    // The dialog has one page list, so the backgrounds are placed after the forms.
    dialog.m_PageNames.insert(dialog.m_PageNames.end(), backgrounds.begin(), backgrounds.end());
    dialog.m_ResourceNames = job.options.lists.images;
    dialog.m_Project = 1;
    int count = 0;
    DesignPropertyData(dialog, job.dataFileName, IsNoDataJob(job, count), count);
}

bool FillDesignProperties(CMainFrame& frame, CDravikDoc& document, const CString& path, CFileProperties& dialog)
{
    // The file is read into a document of its own, which leaves the open one as it is; `document`
    // serves only to format the sizes. The defaults are set before the file is read.
    auto design = std::make_unique<CDravikDoc>();
    design->InitDefaults(&frame.m_Workspace, 1);
    if (!design->ReadDesignFile(path, u"DTD"))
        return false;
    const CString resourceSet(design->ResourceSetName);
    // A design that names no resource set leaves the dialog's field alone, whereas a job without
    // one shows "Unknown".
    if (!resourceSet.empty())
        dialog.m_ResourceSet = resourceSet + u".env";
    DesignPropertyData(dialog, design->DataSettings.dataFileName, design->IsNoDataMode(), design->NoDataRecordCount);
    // A design file keeps no template name, only the template's kind and number.
    dialog.m_TemplateName = DesignFileTemplateText(u"", static_cast<uint32_t>(design->TemplateType),
                                                   static_cast<uint32_t>(design->TemplateNumber));
    const uint32_t unit = static_cast<uint32_t>(frame.m_Workspace.m_Preferences.FormUnit());
    dialog.m_PaperSize = DesignPropertySize(document, design->PageWidth, design->PageHeight,
                                            unit == UnitCentimetre ? kDesignPropertyMetricUnit : unit, CString());
    return true;
}

}  // namespace

CString DesignFileTemplateText(std::u16string_view name, uint32_t kind, uint32_t number)
{
    // Name "A5", kind 1 and number 7 give "A5 [Label #7]". A kind outside the table adds no word,
    // and number 0 adds no "#" part.
    CString text = CString(name) + u" [";
    if (kind < kDesignPropertyKinds.size())
        text += kDesignPropertyKinds[kind];
    if (kind == kDesignPropertyCutterKind && number > 0) {
        // For this kind the number selects the word: 1 to 100 "ManuSet", 101 to 150 "FlexMode",
        // from 151 on "Preset". Number 120 gives "VoruVod FlexMode #120" inside the brackets.
        const char16_t* mode = number <= 100 ? u"ManuSet" : number <= 150 ? u"FlexMode" : u"Preset";
        text += platform::Format(u" %s #%u", CString(mode), number);
    } else if (number > 0) {
        text += platform::Format(u" #%u", number);
    }
    return text + u"]";
}

int32_t DesignFileDataType(std::u16string_view dataFile)
{
    // The codes are 0 for ".csv", 1 for the line-based formats, 2 for ".xml", 3 for no file and 4
    // for everything else, including a name without an extension.
    if (dataFile.empty())
        return 3;
    const CString extension = platform::PathExtension(dataFile);
    if (platform::EqualsNoCase(extension, u".csv"))
        return 0;
    for (const char16_t* lineMode : {u".dat", u".txt", u".dbf", u".prn"})
        if (platform::EqualsNoCase(extension, lineMode))
            return 1;
    if (platform::EqualsNoCase(extension, u".xml"))
        return 2;
    return 4;
}

bool ShowFileProperties(CMainFrame& frame, CDravikDoc& document, std::u16string_view name)
{
    const CString path = platform::PathIsAbsolute(name) ? CString(name)
                                                         : platform::JoinPath(GetFormsFolder(document, false), name);
    CFileProperties dialog(&frame);
    dialog.m_FilePath = path;
    dialog.m_Document = &document;
    const bool job = platform::EqualsNoCase(platform::PathExtension(path), u".hvj");
    // Declared outside the branch because the write after the dialog needs the record that was
    // read, not just the new description.
    CVplJob jobRecord;
    if (job) {
        if (jobRecord.ReadJobFile(&document, path, CVplJob::kReadQuiet))
            FillJobProperties(frame, document, jobRecord, dialog);
    } else {
        // The result is not used: if the design cannot be read, the dialog still opens with the
        // path and document set above.
        FillDesignProperties(frame, document, path, dialog);
    }
    if (dialog.DoModal() != IDOK)
        return false;
    if (job && dialog.m_DescriptionChanged) {
        jobRecord.title = dialog.m_Description;
        jobRecord.WriteJobFile(&document, path);
    }
    // True means the dialog was closed with OK, not that anything was written.
    return true;
}
