/*
 * Steps through a job of two forms and two records and checks which document, view and text the
 * frame ends up with. Pages run through the forms before the record advances: front Ann, back Ann,
 * front Bob. Commands go to the frame's current design view, which a step may change, so each
 * command can reach a different view from the one before. The tests also cover the job window's
 * shown entry and the greying of commands in placement mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ShownRuns.h"
#include "data/DataFixture.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// A job of two forms over the same records, each form in its own document
// and design view: a page step that shows the other form moves the frame's
// design view to that form's view.
class RecordCommandsJobTest : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "NAME\nAnn\nBob\n");
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        JobSet set{u"Main", {}};
        for (size_t i = 0; i < 2; ++i) {
            _form_record form;
            form.name = CString(kNames[i]) + u".dtd";
            form.document = MakeForm(kNames[i]);
            // View and document are linked in both directions; the link from the document is what
            // lets a page step find the view of the form it shows.
            views_[i].SetDocument(form.document.get());
            form.document->SetFirstView(&views_[i]);
            set.forms.push_back(std::move(form));
        }
        job_.jobSets.push_back(std::move(set));
        frame_.m_JobWindow.job = &job_;
    }
    void TearDown() override
    {
        for (_form_record& form : job_.jobSets[0].forms) {
            // The views are destroyed before the job that holds the documents, so the documents
            // must drop their pointers to them here.
            form.document->SetFirstView(nullptr);
            CloseDataFile(frame_.m_DataState, form.document->DataState);
        }
    }

    std::shared_ptr<CDravikDoc> MakeForm(const char16_t* name)
    {
        auto doc = std::make_shared<CDravikDoc>();
        doc->InitDefaults(&frame_, 1);
        doc->SetPathName(CString(name) + u".dtd");
        doc->Job = &job_;
        doc->DataState.dataFileName = u"people.csv";
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(OpenDataFile(frame_.m_DataState, doc->DataState, true, true).result, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        // The period closes the field name and is not printed: the front form shows "front: Ann"
        // for the first record.
        InitTextDataRecord(run, CString(name) + u": $$NAME.");
        box->runs.Add(run);
        doc->ListOf<CFormDataBox>().AddTail(std::move(box));
        return doc;
    }
    CDravikDoc& Form(size_t i) { return *job_.jobSets[0].forms[i].document; }
    // The command goes to the view the frame works with.
    void Run(UINT id)
    {
        // No design view is current until the first command has run, so that one goes to the front
        // form's view.
        CView* view = window_.m_CurrentDesignView ? window_.m_CurrentDesignView : &views_[0];
        ASSERT_TRUE(view->RouteCommand(id));
    }
    std::string Page()
    {
        // Needs a current document, so a record command must have run before this is called.
        const auto& runs = ShownRuns(*frame_.m_CurrentDocument, *frame_.m_CurrentDocument->ListOf<CFormDataBox>().Objects().front());
        return runs.GetSize() ? platform::Utf16ToUtf8(runs[0].text) : "";
    }

    static constexpr const char16_t* kNames[2] = {u"front", u"back"};
    CVplJob job_;
    CDravikView views_[2];
};

TEST_F(RecordCommandsJobTest, TheFramesViewFollowsTheFormEachPageShows)
{
    Run(ID_INSERT_DATAREWIND);
    EXPECT_EQ(window_.m_CurrentDesignView, &views_[0]);
    EXPECT_EQ(Page(), "front: Ann");
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(frame_.m_CurrentDocument, &Form(1));
    EXPECT_EQ(window_.m_CurrentDesignView, &views_[1]);
    EXPECT_EQ(Page(), "back: Ann");
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(window_.m_CurrentDesignView, &views_[0]);
    EXPECT_EQ(Page(), "front: Bob");
    Run(ID_INSERT_DATABACK);
    EXPECT_EQ(window_.m_CurrentDesignView, &views_[1]);
    EXPECT_EQ(Page(), "back: Ann");
    Run(ID_INSERT_DATAREWIND);
    EXPECT_EQ(window_.m_CurrentDesignView, &views_[0]);
    EXPECT_EQ(Page(), "front: Ann");
}

// With the job window open, a rewind shows the job's first entry there with
// the document that shows it.
TEST_F(RecordCommandsJobTest, RewindSelectsTheJobsFirstEntryInTheJobWindow)
{
    JobWindowState& window = frame_.m_JobWindow;
    job_.name = u"Cards";
    window.BuildJobTree(job_);
    window.windowOpen = true;
    // Collects the names of all entries marked as shown, so a stale mark left beside the right one
    // fails the comparison too.
    const auto shown = [&window] {
        std::vector<std::string> names;
        for (const JobTreeDataCommandLine& entry : window.tree)
            if (entry.state == kJobTreeShownState)
                names.push_back(platform::Utf16ToUtf8(entry.Name()));
        return names;
    };
    Run(ID_INSERT_DATAREWIND);
    Run(ID_INSERT_DATAFORWARD);
    const int back = window.FindJobTreeEntry(1, 0);
    // The index is used just below, so a failed lookup has to end the test here.
    ASSERT_GT(back, 0);
    // The back form's entry is marked by hand, and the check that follows confirms it is the sole
    // one. The front entry found later can then only come from the rewind.
    window.SetJobTreeEntryState(back, kJobTreeShownState, kJobTreeShownState);
    window.document = &Form(1);
    ASSERT_EQ(shown(), std::vector<std::string>{"back.dtd"});

    Run(ID_INSERT_DATAREWIND);
    EXPECT_EQ(shown(), std::vector<std::string>{"front.dtd"});
    EXPECT_EQ(window.document, &Form(0));
    EXPECT_EQ(window.document, frame_.m_CurrentDocument);
}

TEST_F(RecordCommandsJobTest, PlacementModeHoldsTheJobWhereItIs)
{
    Run(ID_INSERT_DATAREWIND);
    // The back page of the first record has pages on both sides, so position alone greys neither
    // rewind nor forward.
    Run(ID_INSERT_DATAFORWARD);
    CDravikView& view = *dynamic_cast<CDravikView*>(window_.m_CurrentDesignView);
    const auto enabled = [&view](UINT id) {
        // A fresh state is made for each query, so one answer cannot carry over into the next.
        CCmdUI state(id);
        state.DoUpdate(view, true);
        return state.IsEnabled();
    };
    EXPECT_TRUE(enabled(ID_INSERT_DATAREWIND));
    EXPECT_TRUE(enabled(ID_INSERT_DATAFORWARD));
    view.multiUpPlacementMode = true;
    EXPECT_FALSE(enabled(ID_INSERT_DATAREWIND));
    EXPECT_FALSE(enabled(ID_INSERT_DATAFORWARD)) << "a simplex job past its start";
    EXPECT_FALSE(enabled(ID_INSERT_DATAEND));
    view.multiUpPlacementMode = false;
}

}  // namespace
