/*
 * Turns the answers about a new project into a page set-up, a project name and one or two design
 * files. CreateNewProjectForms sets the page first, then the names, and then runs CreateNewJobForm
 * once for the front and, if two-sided, once for the back. Each run enters the form in the job
 * window's job, puts the document back as it was and saves it under the form's name. The page must
 * therefore be set before the forms are made, since each form is written from the document as it
 * then stands.
 */
#include "files/CreateNewProjectForms.h"

#include <memory>
#include <new>

#include "core/FileNames.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "job/JobFormNames.h"
#include "files/JobWindowCommands.h"
#include "data/JobWindowState.h"
#include "job/NewProjectForms.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "model/DocumentServices.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Parsed values are not range-checked while the page is set.
class NewProjectCheckPause {
public:
    // Only the one bit is remembered, and the destructor puts back only that bit, so other options
    // changed in the meantime keep their new values.
    explicit NewProjectCheckPause(Workspace& frame)
        : word_(frame.m_Preferences.OptionWords[2]), saved_(word_ & Preferences_record::kCheckParsedValues)
    {
        word_ &= ~Preferences_record::kCheckParsedValues;
    }
    ~NewProjectCheckPause() { word_ = (word_ & ~Preferences_record::kCheckParsedValues) | saved_; }
    NewProjectCheckPause(const NewProjectCheckPause&) = delete;
    NewProjectCheckPause& operator=(const NewProjectCheckPause&) = delete;

private:
    // Must stay declared before `saved_`, whose initializer reads through this reference. The
    // frame has to outlive the pause.
    uint32_t& word_;
    const uint32_t saved_;
};

void SetNewProjectPage(CDravikDoc& doc, const NewProjectAnswers& answers)
{
    MultiUpSettings_record& page = doc.PageSetup;
    ParseValueUnit(doc, answers.width, answers.unit, page.pageWidth, 0, 0);
    ParseValueUnit(doc, answers.height, answers.unit, page.pageHeight, 0, 1);
    SetFormPageSize(doc, ResolveValueUnit(doc, page.pageWidth), ResolveValueUnit(doc, page.pageHeight),
                    answers.orientation);
}

void SetNewProjectShortName(CDravikDoc& doc, std::u16string_view name)
{
    platform::CopyToField(doc.FormName, NewProjectShortName(name));
}

}  // namespace

void SetFormPageSize(CDravikDoc& doc, int32_t width, int32_t height, uint32_t orientation)
{
    MultiUpSettings_record& page = doc.PageSetup;
    page.SetOrientation(orientation);
    // The low bit of the orientation is the portrait flag: 1 and 3 set it, 0 and 2 clear it. The
    // expression needs kPortrait to be bit 0.
    page.flags = (page.flags & ~MultiUpSettings_record::kPortrait) | (orientation & 1);
    // A stored value that already resolves to this width is left alone; otherwise it is replaced
    // by the resolved width under its old unit. The height is treated alike.
    if (ResolveValueUnit(doc, page.pageWidth) != width)
        page.pageWidth = value_unit::Resolved(width, page.pageWidth.Unit());
    if (ResolveValueUnit(doc, page.pageHeight) != height)
        page.pageHeight = value_unit::Resolved(height, page.pageHeight.Unit());
    const int code = ClassifyPaperSize(width, height);
    // Half a dot added, then cut toward zero.
    constexpr int32_t halfDot = Length::kMilliDotsPerDot / 2;
    // The counts are held in 16 bits, so a side must stay within 65535 dots.
    page.pageWidthDots = static_cast<uint16_t>(Length::FromMilliDots(width + halfDot).WholeDots());
    page.pageHeightDots = static_cast<uint16_t>(Length::FromMilliDots(height + halfDot).WholeDots());
    page.flags |= MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven;
    if (code == kPaperCustom)
        page.flags |= MultiUpSettings_record::kCustomPage;
    else
        page.flags &= ~MultiUpSettings_record::kCustomPage;
    SetPaperSizeCode(page, false, code);
    UpdatePaperSizeCodes(doc, false);
    // The document carries its own copy of the size, which has to change together with the page
    // set-up.
    doc.PageWidth = width;
    doc.PageHeight = height;
    doc.PageWidthDots = page.pageWidthDots;
    doc.PageHeightDots = page.pageHeightDots;
}

bool CreateNewJobForm(Workspace& frame, CDravikDoc& doc, const CString& formName, bool sharedBack)
{
    std::unique_ptr<OrvexDoc_struct> kept;
    try {
        kept = std::make_unique<OrvexDoc_struct>();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"FormSetupSheet");
        return false;
    }
    // Taken before the document is renamed, so the record still holds the old name and path.
    CopyDocumentToRecord(*kept, doc, 0);
    const CString formFile = formName + u".dtd";
    SetNewProjectShortName(doc, formName);
    doc.DocumentPath = formFile;
    JobWindowState& window = frame.m_JobWindow;
    CVplJob* const windowJob = window.job;
    // The window borrows the document's job when it has none, for the registration only; its own
    // pointer, null or not, is put back below.
    if (!window.job)
        window.job = doc.Job;
    // A back that could be made part of the front's entry needs no form of its own in the window.
    // If sharing is not asked for, or fails, the form is opened there as usual.
    if (!(sharedBack && window.job && ShareBackSideInJob(*window.job, doc.DocumentPath))) {
        window.currentFormFileName = formFile;
        OpenFormInJobWindow(window, doc);
    }
    window.job = windowJob;
    // Adding the form showed pages in the document: it is the new form again.
    doc.CopyFromRecord(*kept, true, 0);
    // Set a second time because the record copied back was taken before the first naming.
    SetNewProjectShortName(doc, formName);
    doc.DocumentPath = formFile;
    const LocatedFile located = LocateFormFile(doc, formFile);
    // A design file already there counts as success and is not written over.
    if (!located.Missing())
        return true;
    // A new design starts on the default grid.
    doc.InitDefaultGrid(&frame, true);
    if (!SaveDesignFile(doc, located.path))
        return false;
    doc.SetPathName(located.path);
    return true;
}

CString DefaultNewProjectName(const CDravikDoc& doc, uint16_t counter)
{
    return platform::AnsiToUtf16(NextUnusedJobFormNameNarrow(&doc, counter));
}

bool CreateNewProjectForms(Workspace& frame, CDravikDoc& doc, bool formOnly,
                           const std::optional<NewProjectAnswers>& answers)
{
    if (!answers)
        return false;
    // Lasts until the function returns, so the check is also off while the forms are made.
    const NewProjectCheckPause pause(frame);
    SetNewProjectPage(doc, *answers);
    uint16_t& counter = frame.m_Preferences.FormCount;
    const NewProjectName name =
        MakeNewProjectName(answers->projectName, DefaultNewProjectName(doc, counter), formOnly, counter);
    frame.m_ProjectName = name.name;
    doc.DocumentPath = name.name + u".dtd";
    SetNewProjectShortName(doc, name.name);
    doc.SetTitle(name.title);
    // By now the page, project name and title are set; only the design files and the duplex
    // setting are left out.
    if (answers->skipForms)
        return true;
    const int forms = answers->twoSided ? 2 : 1;
    // For a two-sided project pass 0 makes the front and pass 1 the back; sharing data concerns
    // the back alone.
    for (int pass = 0; pass < forms; ++pass) {
        const bool back = pass == 1;
        CreateNewJobForm(frame, doc, NewProjectFormName(name.name, back), back && answers->shareData);
    }
    // A back form of its own prints on the back of its front's sheet: a
    // one-sided run would leave it out.
    CVplJob* const job = doc.Job ? doc.Job : frame.m_JobWindow.job;
    if (answers->twoSided && job && !formOnly)
        job->duplex = kJobDuplex;
    return true;
}
