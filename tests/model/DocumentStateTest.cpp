/*
 * Exercises the state a document carries beside its shapes: its creation stamp, editor state, data
 * settings, modified flag, choice of data source and place in the frame's open list. The reset
 * tests first write values that differ from the defaults, so a field the reset skipped keeps its
 * old value and fails the check. The job, no-data and open-list tests drive the document and
 * frame_ together, because the answer then depends on both. The expectations thus serve as a list
 * of the defaults, and a change to a default has to be made here too.
 */
#include <algorithm>
#include <ctime>

#include "ModelFixture.h"
#include "platform/runtime/CObject.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"
#include "model/DataFileState.h"

namespace {

// Counts its live instances in an int owned by the test, which lets a test tell a destroyed object
// from one that was merely dropped from a table. The counter is held by reference and written by
// the destructor, so it has to outlive every instance.
class CountedObject : public CObject {
public:
    explicit CountedObject(int& alive) : alive_(alive) { ++alive_; }
    ~CountedObject() override { --alive_; }

private:
    int& alive_;
};

using DocumentState = ModelFixture;

TEST_F(DocumentState, ANewDocumentIsStampedWithVersionOneAndToday)
{
    // The clock is read before the call and again in the upper check, so the stamp is bracketed
    // without needing a fixed time.
    const std::time_t before = std::time(nullptr);
    Doc().StampCreationTime();
    const CreationStamp& stamp = Doc().Created;
    EXPECT_EQ(stamp.version, 1);
    EXPECT_GE(stamp.time, before);
    EXPECT_LE(stamp.time, std::time(nullptr));
    // The expected date is derived from the stamp's own time rather than from a new clock reading,
    // so a midnight passing during the test cannot cause a mismatch.
    const LocalDatePair today = LocalDateOf(static_cast<std::time_t>(stamp.time));
    EXPECT_EQ(stamp.localDate[0], today.year);
    EXPECT_EQ(stamp.localDate[1], today.dayOfYear);
    EXPECT_GE(today.dayOfYear, 1);
    EXPECT_LE(today.dayOfYear, 366);
    // Without an application the application's pair is zero, in both copies.
    EXPECT_EQ(stamp.appDate[0], 0);
    EXPECT_EQ(stamp.appDateCopy[1], 0);
    // The OR is zero only if all four words are zero; a failure does not tell which one was set.
    EXPECT_EQ(stamp.spare[0] | stamp.spare[1] | stamp.tail[0] | stamp.tail[1], 0);
}

TEST_F(DocumentState, LocalDatePairsCountTheDayOfTheYearFromOne)
{
    struct Case {
        int year, month, day;
        int32_t dayOfYear;
    };
    // 2024 is a leap year, so its last day is 366 where 2026 ends on 365, and 1 March 2024 is 31 +
    // 29 + 1 = 61.
    for (const Case& c : {Case{2026, 1, 1, 1}, Case{2026, 12, 31, 365}, Case{2024, 12, 31, 366},
                          Case{2024, 3, 1, 61}}) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, hence the two subtractions.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        // Noon keeps a daylight saving shift of an hour from moving the result to a neighbouring
        // day, and the -1 below leaves it to mktime to find out whether such a shift applies.
        local.tm_hour = 12;
        local.tm_isdst = -1;
        const LocalDatePair pair = LocalDateOf(std::mktime(&local));
        EXPECT_EQ(pair.year, c.year);
        EXPECT_EQ(pair.dayOfYear, c.dayOfYear) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST_F(DocumentState, ResettingTheEditorStateFreesItsObjectsUnlessACopyHoldsThem)
{
    int alive = 0;
    // The reference is kept across the reset, so the checks read the very block the reset worked
    // on.
    EditorStateBlock& state = Doc().EditorState;
    for (auto& object : state.objects)
        object = std::make_shared<CountedObject>(alive);
    state.text = u"typed";
    state.secondText = u"more";
    state.rect = {1, 2, 3, 4};
    state.flags = 0x5;
    state.words[1] = 9;
    // This copies the pointer and not the object, so the count stays at 8. The reset then destroys
    // seven objects and leaves this one. Being declared after alive, the pointer is released
    // before the counter goes out of scope.
    const std::shared_ptr<CObject> heldByCopy = state.objects[3];
    ASSERT_EQ(alive, 8);

    Doc().ResetEditorState(false);
    EXPECT_EQ(alive, 1);  // the copy's hold keeps its object
    for (const auto& object : state.objects)
        EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(state.text.empty());
    EXPECT_TRUE(state.secondText.empty());
    EXPECT_EQ(state.rect.left | state.rect.top | state.rect.right | state.rect.bottom, 0);
    // The old value 0x5 must be gone: the reset assigns the flags and does not add bit 18 to what
    // was there.
    EXPECT_EQ(state.flags, 1u << 18);
    EXPECT_EQ(state.kind, 18);
    // The block's defaults are not all zero: marks go to -1 and ones to 1, while words go to 0.
    // Filling the block with zeros would therefore not be an equal reset.
    for (const int16_t mark : state.marks)
        EXPECT_EQ(mark, -1);
    EXPECT_EQ(state.ones[0], 1);
    EXPECT_EQ(state.ones[1], 1);
    EXPECT_EQ(state.words[1], 0);
}

TEST_F(DocumentState, DetachingTheDataFileResetsItsSettingsAndTables)
{
    int openFile = 0;
    // A local int's address serves as a non-null pointer. The test only compares the pointer and
    // never reads through it.
    Doc().DataFile = &openFile;
    Doc().Borrowed = 1;
    Doc().RecordBreak = 4;
    Doc().RecordBreakStep = 7;
    Doc().LineLength = 80;
    Doc().Limits[0] = 1;
    Doc().Limits[1] = 2;
    Doc().DataOptions = 0x3;
    Doc().DataFlags1 = 0;
    Doc().DataFlags2 = 0;
    Doc().DataFileKind = 3;
    Doc().FieldTable[100] = 0xAA;
    for (const int n : {0, 1, 4, 6, 10, 11})
        Doc().Strings[n] = u"text";
    // Slot 3 is filled as well, although the reset leaves it alone, so that clearing the whole
    // array would be noticed.
    Doc().Strings[3] = u"FORM.dtd";
    Doc().RecordOffsets.Add(10);
    Doc().RecordFlags.Add(1);
    Doc().DataSettings.dataFileName = u"list.csv";
    Doc().DataSettings.definition.lineLength = 900;
    Doc().DataSettings.definition.recordOffsets.Add(5);
    Doc().DataSettings.definition.fields.Add(dataTable{});

    Doc().ResetDataSettings();

    EXPECT_EQ(Doc().DataFile, nullptr);
    EXPECT_EQ(Doc().Borrowed, 0);
    // The region's settings words, in order: kind, break, step, line length,
    // the two limits, the option word and the two flag words.
    EXPECT_EQ(Doc().DataFileKind, 0);
    EXPECT_EQ(Doc().RecordBreak, 1);
    EXPECT_EQ(Doc().RecordBreakStep, 1);
    // The document's own line length goes to 12, while the definition and embedded records checked
    // below go to 500; the two defaults are separate.
    EXPECT_EQ(Doc().LineLength, 12);
    EXPECT_EQ(Doc().Limits[0], 500);
    EXPECT_EQ(Doc().Limits[1], 60);
    // The earlier bits 0x3 are replaced and not merged with the default.
    EXPECT_EQ(Doc().DataOptions, 0x40000u);
    EXPECT_EQ(Doc().DataFlags1, 1);
    EXPECT_EQ(Doc().DataFlags2, 1);
    EXPECT_EQ(Doc().FieldTable[100], 0);
    for (const int n : {0, 1, 4, 6, 10, 11})
        EXPECT_TRUE(Doc().Strings[n].empty()) << n;
    EXPECT_EQ(Doc().Strings[3], u"FORM.dtd");  // the form keeps its name
    EXPECT_EQ(Doc().RecordOffsets.GetSize(), 0);
    EXPECT_EQ(Doc().RecordFlags.GetSize(), 0);
    EXPECT_TRUE(Doc().DataSettings.dataFileName.empty());
    EXPECT_EQ(Doc().DataSettings.definition.lineLength, 500);
    EXPECT_EQ(Doc().DataSettings.definition.recordOffsets.GetSize(), 0);
    EXPECT_EQ(Doc().DataSettings.definition.fields.GetSize(), 0);
    EXPECT_EQ(Doc().DataSettings.embedded.lineLength, 500);  // the own record takes the defaults too
}

TEST_F(DocumentState, DefaultsOfANewDocumentIncludeTheDataSettingsAndTheEditorState)
{
    // No reset is called here, so these values must already be in place when the fixture hands
    // over its document.
    EXPECT_EQ(Doc().RecordBreak, 1);
    EXPECT_EQ(Doc().Limits[1], 60);
    EXPECT_EQ(Doc().EditorState.kind, 18);
    EXPECT_EQ(Doc().Created.version, 1);
}

TEST_F(DocumentState, AFormOfAJobKeepsItsModifiedStateInItsRecord)
{
    Doc().DocumentPath = u"/forms/CARD.dtd";
    Doc().SetModifiedFlag(true);
    EXPECT_TRUE(frame_.OpenRecords().IsEmpty()) << "outside a job the document keeps its own flag";
    EXPECT_TRUE(Doc().IsModified());
    // Cleared so that the mark made outside the job is not carried into the part below, where the
    // record has to supply the answer.
    Doc().SetModifiedFlag(false);

    frame_.JobOpen = true;
    Doc().SetModifiedFlag(true);
    ASSERT_EQ(frame_.OpenRecords().GetSize(), 1) << "the first marked form enters the job's table";
    // The same pointer is used to the end of the test, so later marks have to write to this record
    // and not to a new one.
    OrvexDoc_struct* record = frame_.OpenRecords()[0].record;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Modified, 1);
    EXPECT_TRUE(Doc().IsModified());

    record->Modified = 0;  // the record was saved with the job
    EXPECT_FALSE(Doc().IsModified()) << "the record answers, not the document's own flag";
    Doc().SetModifiedFlag(true);
    EXPECT_EQ(record->Modified, 1);
    Doc().SetModifiedFlag(false);
    EXPECT_EQ(record->Modified, 0);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DocumentState, NoDataModeTakesTheDataSourceInForce)
{
    struct Case {
        int32_t count;
        const char16_t* own;
        const char16_t* job;  // null: not in job mode
        bool noData;
    };
    // A document is in no-data mode when its count is above zero and the source in force names no
    // file. In job mode the job's entry is that source and the document's own name is ignored: the
    // fourth case is true despite cards.csv, and the fifth is false despite the empty own name. A
    // count of 0 gives false even without a file.
    const Case cases[] = {
        {5, u"", nullptr, true},
        {5, u"cards.csv", nullptr, false},
        {0, u"", nullptr, false},
        {5, u"cards.csv", u"NO DATA:5", true},  // the job's entry names no file
        {5, u"", u"people.csv", false},
    };
    for (const Case& c : cases) {
        Doc().NoDataRecordCount = c.count;
        Doc().DataState.dataFileName = c.own;
        frame_.m_DataState.jobMode = c.job != nullptr;
        frame_.m_DataState.jobDataFileName = c.job ? c.job : u"";
        EXPECT_EQ(Doc().IsNoDataMode(), c.noData) << c.count << " " << platform::Utf16ToUtf8(c.own);
    }
}

}  // namespace

namespace {

// Collects the open documents in the frame's order. The position variable carries the walk from
// one call to the next, and a null result ends it.
std::vector<CDravikDoc*> DocumentStateOpenList(const Workspace& frame)
{
    std::vector<CDravikDoc*> list;
    int position = 0;
    while (CDravikDoc* document = frame.NextOpenDocument(position))
        list.push_back(document);
    return list;
}

}  // namespace

TEST_F(DocumentState, ADocumentIsInTheFramesOpenListOnceForItsWholeLife)
{
    // Stale values are planted before the second document is made, so its construction is what has
    // to clear them.
    frame_.m_DataRun.recordPosition = 7;
    frame_.m_DataRun.recordTexts[0] = u"stale";
    auto second = std::make_unique<CDravikDoc>();
    // Made while the frame exists: listed, and the frame's current record starts over.
    EXPECT_EQ(frame_.m_DataRun.recordPosition, 0);
    EXPECT_TRUE(frame_.m_DataRun.recordTexts[0].empty());
    frame_.AddOpenDocument(second.get());  // a later registration does not double it
    std::vector<CDravikDoc*> listed = DocumentStateOpenList(frame_);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), second.get()), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &Doc()), 1);
    // The address is kept because second is empty after the reset. From then on it is only
    // compared, never followed.
    CDravikDoc* gone = second.get();
    second.reset();
    listed = DocumentStateOpenList(frame_);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), gone), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &Doc()), 1);
}
