// A merged record assigned over one that held other boxes, or the same boxes
// for another record, shows exactly what its source shows; moved, it takes
// the source's entries and leaves nothing found behind. The sizes its boxes
// were laid out at go with it.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "model/CFormDataBox.h"
#include "model/MergedRecord.h"

namespace {

OCArray<text_data_record> Runs(std::initializer_list<const char16_t*> texts)
{
    OCArray<text_data_record> runs;
    for (const char16_t* text : texts) {
        text_data_record run;
        run.text = text;
        run.length = static_cast<uint16_t>(run.text.size());
        runs.Add(run);
    }
    return runs;
}

CString Shown(const MergedRecord& record, const CFormDataBox& box)
{
    const OCArray<text_data_record>* runs = record.Find(box);
    if (runs == nullptr)
        return u"(design)";
    CString text;
    for (int i = 0; i < runs->GetSize(); ++i)
        text += (*runs)[i].text;
    return text;
}

TEST(MergedRecord, AssignedOverAnotherRecordShowsOnlyWhatItsSourceShows)
{
    const CFormDataBox name, street, city, phone;
    MergedRecord source;
    source.Show(name, Runs({u"Ada ", u"Lovelace, a name longer than a short string"}));
    source.Show(street, Runs({u"1 Road"}));
    source.ShowDesign(city);

    MergedRecord up;  // an up taken again: other runs, a box the source lacks
    up.Show(name, Runs({u"an earlier record's name, long enough to allocate", u"x", u"y"}));
    up.Show(city, Runs({u"Earlier"}));
    up.Show(phone, Runs({u"555"}));
    EXPECT_EQ(Shown(up, phone), u"555");  // the last box found is kept

    up = source;
    EXPECT_EQ(Shown(up, name), u"Ada Lovelace, a name longer than a short string");
    EXPECT_EQ(Shown(up, street), u"1 Road");
    EXPECT_EQ(Shown(up, city), u"(design)");
    EXPECT_FALSE(up.IsStale(city));
    EXPECT_TRUE(up.IsStale(phone));
    EXPECT_EQ(Shown(up, phone), u"(design)");

    up = std::as_const(up);  // itself
    EXPECT_EQ(Shown(up, street), u"1 Road");

    MergedRecord moved = std::move(up);
    EXPECT_EQ(Shown(moved, name), u"Ada Lovelace, a name longer than a short string");
    MergedRecord later;
    later.Show(street, Runs({u"2 Lane"}));
    later = std::move(moved);
    EXPECT_EQ(Shown(later, street), u"1 Road");
    EXPECT_TRUE(later.IsStale(phone));
}

// The boxes an up merges again keep what they showed; the rest is as an
// assignment leaves it.
TEST(MergedRecord, AssignedAllButTheRemergedBoxesLeavesThemAsTheyWere)
{
    const CFormDataBox name, street, city, phone, fax;
    MergedRecord source;
    source.Show(name, Runs({u"Ada"}));
    source.Show(street, Runs({u"1 Road"}));
    source.Show(fax, Runs({u"the walk's fax"}));

    MergedRecord up;
    up.Show(name, Runs({u"Earlier"}));
    up.Show(city, Runs({u"Earlier city"}));
    up.Show(phone, Runs({u"555"}));
    EXPECT_EQ(Shown(up, phone), u"555");  // the last box found is kept

    up.AssignAllBut(source, {name.mergeKey.Value(), city.mergeKey.Value(), fax.mergeKey.Value()});
    EXPECT_EQ(Shown(up, name), u"Earlier");
    EXPECT_EQ(Shown(up, city), u"Earlier city");
    EXPECT_TRUE(up.IsStale(fax));  // neither copied nor made
    EXPECT_EQ(Shown(up, street), u"1 Road");
    EXPECT_TRUE(up.IsStale(phone));
    EXPECT_EQ(Shown(up, phone), u"(design)");
}

// The sizes a box was laid out at for the record stay with the record's
// copies, whatever the box holds later, until the box is shown again; a box
// the record does not show keeps none and is not made to show anything.
TEST(MergedRecord, KeepsTheSizesTheBoxWasLaidOutAtUntilShownAgain)
{
    CFormDataBox box, unshown;
    MergedRecord record;
    record.Show(box, Runs({u"12345"}));
    box.measuredWidth = 160;
    box.boxWidth = value_unit::Resolved(160000, 0);
    record.KeepSize(box, MergedBoxSize::Of(box));
    record.KeepSize(unshown, MergedBoxSize::Of(unshown));
    EXPECT_EQ(record.SizeOf(unshown), nullptr);
    EXPECT_TRUE(record.IsStale(unshown));

    const MergedRecord up = record;
    box.measuredWidth = 352;  // the walk lays out a later record
    box.boxWidth = value_unit::Resolved(352000, 0);
    ASSERT_NE(up.SizeOf(box), nullptr);
    EXPECT_EQ(up.SizeOf(box)->measuredWidth, 160);
    EXPECT_EQ(up.SizeOf(box)->boxWidth.value, 160000);
    EXPECT_FALSE(up.SizeOf(box)->firstColumnWidth.has_value());

    record.Show(box, Runs({u"12345678901"}));
    EXPECT_EQ(record.SizeOf(box), nullptr);
    record.KeepSize(box, MergedBoxSize::Of(box));
    record.ShowDesign(box);
    EXPECT_EQ(record.SizeOf(box), nullptr);
}

// Copied over what a box showed before (more runs, fewer, its design, or
// nothing), it shows exactly the copy, marks and all, drops the sizes kept
// for the earlier record, and leaves the runs it copied as they were.
TEST(MergedRecord, ShownAsACopyOverEarlierRunsShowsOnlyTheCopy)
{
    struct Case {
        const char* before;
        std::initializer_list<const char16_t*> earlier;
        bool design;
    };
    const Case cases[] = {
        {"more runs", {u"an earlier record's name, long enough to allocate", u"x", u"y"}, false},
        {"fewer runs", {u"1"}, false},
        {"its design", {}, true},
        {"nothing", {}, false},
    };
    OCArray<text_data_record> copied = Runs({u"Ada ", u"Lovelace, a name longer than a short string"});
    copied.ElementAt(1).flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    copied.ElementAt(1).fontNumber = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const CFormDataBox box, other;
        MergedRecord record;
        record.Show(other, Runs({u"other"}));
        if (c.design)
            record.ShowDesign(box);
        else if (c.earlier.size() > 0)
            record.Show(box, Runs(c.earlier));
        record.KeepSize(box, MergedBoxSize::Of(box));

        record.ShowCopyOf(box, copied);
        const OCArray<text_data_record>* shown = record.Find(box);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->GetSize(), copied.GetSize());
        for (int i = 0; i < copied.GetSize(); ++i)
            EXPECT_TRUE((*shown)[i] == copied[i]) << i;
        EXPECT_EQ(record.SizeOf(box), nullptr);
        EXPECT_EQ(Shown(record, other), u"other");
        EXPECT_EQ(copied.GetSize(), 2);
        EXPECT_EQ(copied[1].text, u"Lovelace, a name longer than a short string");
    }
}

}  // namespace

// The entry found last is kept for the next look-up: forgetting the box,
// clearing the record or moving it never leaves a look-up on an entry gone.
TEST(MergedRecord, TheEntryFoundLastNeverOutlivesItsBox)
{
    const CFormDataBox a, b;
    MergedRecord record;
    record.Show(a, Runs({u"first"}));
    record.KeepSize(a, MergedBoxSize::Of(a));
    record.Forget(a);
    EXPECT_EQ(record.SizeOf(a), nullptr);
    record.KeepSize(a, MergedBoxSize::Of(a));  // nothing to keep it in
    EXPECT_TRUE(record.IsStale(a));
    record.ShowInPlace(a);
    EXPECT_EQ(Shown(record, a), u"");
    EXPECT_EQ(record.SizeOf(a), nullptr);

    record.ShowCopyOf(b, Runs({u"b"}));
    OCArray<text_data_record> given = Runs({u"a"});
    record.ShowExchanged(a, given);
    record.Clear();
    EXPECT_TRUE(record.IsStale(a));
    record.KeepSize(a, MergedBoxSize::Of(a));
    EXPECT_EQ(record.SizeOf(a), nullptr);

    record.Show(a, Runs({u"kept"}));
    MergedRecord moved = std::move(record);
    moved.ShowCopyOf(a, Runs({u"moved"}));
    EXPECT_EQ(Shown(moved, a), u"moved");
    record.Show(b, Runs({u"again"}));  // a moved-from record is empty, and usable
    EXPECT_TRUE(record.IsStale(a));
    EXPECT_EQ(Shown(record, b), u"again");
    EXPECT_EQ(Shown(moved, b), u"(design)");
}

// A drawer's runs lent to an up are read where they lie until the loans
// end: whatever copies the up's record, writes to its runs or merges its
// boxes again holds runs of its own, so nothing reads the lender's runs
// once it merges the next up or is gone.
TEST(MergedRecord, LentRunsAreReadInPlaceAndNeverOutliveTheLoan)
{
    const CFormDataBox name, city, street;
    auto lender = std::make_unique<OCArray<text_data_record>>(Runs({u"Ada, a name longer than a short string"}));
    MergedRecord up;
    up.Show(name, Runs({u"an earlier record's name, long enough to allocate"}));
    up.ShowLent(name, *lender);
    up.ShowLent(city, *lender);
    up.ShowLent(street, *lender);
    up.KeepSize(name, MergedBoxSize::Of(name));
    EXPECT_EQ(Shown(up, name), u"Ada, a name longer than a short string");
    (*lender)[0].text = u"Zoe";  // in place, not copied
    EXPECT_EQ(Shown(up, name), u"Zoe");

    const MergedRecord copied = up;
    MergedRecord assigned;
    assigned = up;
    MergedRecord shownAs;
    shownAs.ShowAsFor(city, up, name);
    MergedRecord remerged;
    remerged.ShowLent(city, *lender);
    remerged.AssignAllBut(up, {city.mergeKey.Value()});
    (*up.Find(street))[0].text = u"written";  // the up's own runs take it
    EXPECT_EQ((*lender)[0].text, u"Zoe");

    up.EndLoans();
    EXPECT_EQ(Shown(up, name), u"(design)");
    EXPECT_NE(up.SizeOf(name), nullptr);  // still carried to the next up
    EXPECT_EQ(Shown(up, street), u"written");
    lender.reset();  // a drawer gone: nothing points at its runs
    EXPECT_EQ(Shown(copied, name), u"Zoe");
    EXPECT_EQ(Shown(assigned, city), u"Zoe");
    EXPECT_EQ(Shown(shownAs, city), u"Zoe");
    EXPECT_EQ(Shown(remerged, name), u"Zoe");
    EXPECT_EQ(Shown(remerged, city), u"");  // its own room, merged again before it is read
}
