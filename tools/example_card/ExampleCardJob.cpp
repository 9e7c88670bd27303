/*
 * Writes a job setup file that lays one card form out ten-up on a Letter sheet.
 * WriteExampleCardJob fills a CVplJob with the form's name, the data file's name, the sheet and
 * the layout, then has the job write itself. The form is referred to by name and is not opened
 * here.
 */
#include "example_card/ExampleCardJob.h"

#include <memory>

#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

namespace {

constexpr int16_t kJobColumns = 2;
constexpr int16_t kJobRows = 5;
constexpr uint16_t kLetterWidthDots = 2550;
constexpr uint16_t kLetterHeightDots = 3300;
// Must equal the page size the form is built with; a difference would put the margins computed in
// SetTenUp off.
constexpr int32_t kJobCardWidthDots = 1050;   // the card, 3.5 x 2 in
constexpr int32_t kJobCardHeightDots = 600;

void SetLetterSheet(CVplJob& job)
{
    MultiUpSettings_record& sheet = job.pageSetup;
    sheet.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kPageCodeGiven
        | MultiUpSettings_record::kPortrait;
    // The page setup and the job both hold the sheet in thousandths of a dot, 2550000 by 3300000,
    // and must agree.
    sheet.pageWidth = value_unit::Resolved(kLetterWidthDots * 1000, UnitDot300);
    sheet.pageHeight = value_unit::Resolved(kLetterHeightDots * 1000, UnitDot300);
    sheet.pageWidthDots = kLetterWidthDots;
    sheet.pageHeightDots = kLetterHeightDots;
    job.paperWidth = kLetterWidthDots * 1000;
    job.paperHeight = kLetterHeightDots * 1000;
}

void SetTenUp(CVplJob& job)
{
    job.multiUp = true;
    // Rows and columns are stored here and again in the multi-up settings below, from the same
    // constants.
    job.rows = kJobRows;
    job.columns = kJobColumns;
    JobMultiUpSettings& m = job.sheet.multiUp;
    // The first number is the data repeat: each card once.
    m.numberUp = 1;
    m.rows = kJobRows;
    m.columns = kJobColumns;
    // The cards centred on the sheet, edge to edge: margins to the cut
    // edges (thousandths of a dot), left, top, right and bottom.
    const int32_t side = (kLetterWidthDots - kJobColumns * kJobCardWidthDots) * 1000 / 2;
    // The width leaves 2550 - 2 * 1050 = 450 dots, so each side gets 225000; the height leaves
    // 300, so head and foot get 150000. Multiplying before halving keeps the half dot of an odd
    // remainder.
    const int32_t head = (kLetterHeightDots - kJobRows * kJobCardHeightDots) * 1000 / 2;
    m.measures[0] = m.measures[2] = side;
    m.measures[1] = m.measures[3] = head;
    job.options.cropMarks.on = true;
}

}  // namespace

bool WriteExampleCardJob(Workspace& workspace, const CString& path, const ExampleJobOptions& options)
{
    auto doc = std::make_unique<CDravikDoc>();
    // No objects are added to this document; it is only lent to WriteJobFile below.
    doc->InitDefaults(&workspace, 1);
    CVplJob job;
    JobFormEntry form;
    form.name = options.formName;
    job.formEntries.push_back(form);
    job.dataFileName = options.dataFileName;
    SetLetterSheet(job);
    SetTenUp(job);
    return job.WriteJobFile(doc.get(), path);
}
