/*
 * Derives the names and starting page texts of a new project, and sets up a job whose back side
 * shares the front's data. The functions keep no state between calls; the number for unnamed
 * projects lives in the caller's counter. The shared back is expressed as a condition on the job's
 * first form record, so that record is changed before the job's form list is stored.
 */
#include "job/NewProjectForms.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "model/MeasurementTexts.h"
#include "model/PaperSizeTexts.h"
#include "model/PaperSizes.h"
#include "model/OrvexDoc_struct.h"
#include "data/CVplJob.h"
#include "job/JobFormList.h"
#include "job/ParseJobConditionText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "units/Length.h"

namespace {

constexpr size_t kNewProjectShortNameBytes = 24;

}  // namespace

NewProjectName MakeNewProjectName(std::u16string_view projectName, std::u16string_view defaultName, bool formOnly,
                                  uint16_t& counter)
{
    CString trimmed = platform::Trim(projectName);
    if (trimmed.empty())
        trimmed = CString(defaultName);
    NewProjectName result;
    result.name = SplitFileExtension(trimmed).name;
    // Reached when the default was empty too, or when removing the extension leaves nothing. A
    // counter of 7 gives "Form_00007" or "Job_00007" and moves on to 8; named projects use up no
    // number.
    if (result.name.empty()) {
        const auto number = static_cast<unsigned>(counter++);
        result.name = formOnly ? platform::Format(u"Form_%05u", number) : platform::Format(u"Job_%05u", number);
    }
    result.title = result.name + (formOnly ? u".DTD" : u".hvj");
    return result;
}

CString NewProjectFormName(std::u16string_view projectName, bool backPass)
{
    return CString(projectName) + (backPass ? u"_back" : u"");
}

std::string NewProjectShortName(std::u16string_view formName)
{
    std::string bytes = platform::Utf16ToAnsi(RemoveTabsAndCommas(formName));
    // The limit is applied after conversion because it counts bytes, and one UTF-16 unit can take
    // more than one byte in the ANSI code page.
    if (bytes.size() > kNewProjectShortNameBytes)
        bytes.resize(kNewProjectShortNameBytes);
    return bytes;
}

NewProjectPageTexts NewProjectDialogDefaults(OrvexDoc_struct& doc, uint32_t formUnit)
{
    const MultiUpSettings_record& page = doc.PageSetup;
    NewProjectPageTexts texts;
    // A preference of 3 or more gives dots even for a metric document. Below 3, a metric document
    // overrides the preference, so 0 becomes 1.
    texts.unit = formUnit >= 3 ? 2 : (doc.UnitSwitches & kDocMetricSwitch) ? 1 : formUnit;
    texts.orientation = (page.flags & MultiUpSettings_record::kOrientationFixed) ? page.Orientation() : 0;
    const int code = GetPaperSizeCode(page, false);
    // A custom page returns its own width and height as stored, without the swap by orientation
    // that named papers get below.
    if (code == kPaperCustom || (page.flags & MultiUpSettings_record::kCustomPage)) {
        texts.width = FormatMeasurement(doc, Length::FromDots(page.pageWidthDots).MilliDots(), texts.unit, 0, false, false);
        texts.height = FormatMeasurement(doc, Length::FromDots(page.pageHeightDots).MilliDots(), texts.unit, 1, false, false);
        return texts;
    }
    const PaperTexts sides = PaperSizeTexts(doc, code, texts.unit, false, false);
    // Bit 0 marks both portrait orientations, 1 and 3. For 0 and 2 the two texts change places.
    const bool portrait = (texts.orientation & 1) != 0;
    texts.width = portrait ? sides.width : sides.height;
    texts.height = portrait ? sides.height : sides.width;
    return texts;
}

bool ShareBackSideInJob(CVplJob& job, std::u16string_view backPath)
{
    _form_record* first = job.LookupFormRecord(0, 0);
    // Both conditions are checked before the first write, which is what leaves the job untouched
    // when the answer is false.
    if (!first || job.dataFileName.empty())
        return false;
    first->kind = -1;
    // The condition lands in the record's list at index 1, as AddBackSideCondition stores it one
    // past the tree index given. It must be in place before the form list is stored.
    AddBackSideCondition(*first, backPath, 0);
    // The job file is written from the form list.
    StoreJobFormList(job);
    job.duplex = kJobDuplex;
    // The back page keeps the front's record.
    job.advanceEveryPage = false;
    job.multiUp = true;
    // Multiple-up is switched on with a single up, so margins, gaps and background names left from
    // earlier settings are cleared to keep them from applying to it.
    JobMultiUpSettings& m = job.sheet.multiUp;
    m.rows = m.columns = 1;
    std::fill(std::begin(m.measures), std::end(m.measures), 0);
    m.options[1] = false;
    m.names[0].clear();
    m.names[1].clear();
    m.texts[0].clear();
    m.numberUp = 1;
    // The back shares the front's record: one record a sheet, back side on.
    m.last = 1;
    m.gang = 0;
    job.rows = job.columns = 1;
    job.oneRecordPerSheet = false;
    return true;
}
