// The job window's tree in the Qt host over a job of three forms, one with
// job conditions that name a further page; the screenshot is written
// beside the build.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "gui/JobTreeWidget.h"
#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

// A form entry with only its names filled in; callers add job conditions where they need them.
_form_record JobTreeTestForm(const char16_t* name)
{
    _form_record form;
    form.name = name;
    form.secondName = u"<None>";
    return form;
}

// Builds the job window's state by hand: a set of three forms, with a fourth page named only in a
// condition. window_ refers into frame_, so frame_ must be declared first. The state also holds
// plain pointers to job_ and document_, which the destructor clears before those members go.
class JobTreeWidgetTest : public ::testing::Test {
protected:
    JobTreeWidgetTest() : session_(host_, platform::ClockMode::Steady), window_(frame_.m_Workspace.m_JobWindow)
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() / ("torvanis-gui-jobtree-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        Workspace& workspace = frame_.m_Workspace;
        workspace.UserFolder = platform::FromOsPath(root_.string() + "/");
        SetMainFrame(&frame_);
        document_ = std::make_unique<CDravikDoc>();
        document_->InitDefaults(&workspace, 1);
        window_.document = document_.get();

        job_.name = u"Cards";
        JobSet set{u"Cards", {}};
        for (const char16_t* name : {u"Front.dtd", u"Back.dtd", u"Insert.dtd"})
            set.forms.push_back(JobTreeTestForm(name));
        // The back form names a page outside the set in its conditions.
        job_condition condition;
        // The condition reads "$$CODE. Equal 1", and its child action replaces the form with
        // Extra.dtd. That name is in no job set, which is what brings up the tree's second
        // heading.
        condition.SetCondition(u"$$CODE.", u"Equal", u"1", 0);
        job_condition action;
        action.SetAction(kJobReplaceForm, u"Extra.dtd");
        condition.children.Create().Add(action);
        JobConditionTree tree;
        tree.Add(condition);
        // Index 1 is Back.dtd. The set is complete before it is moved into the job below and must
        // not be used after that.
        set.forms[1].jobConditions.push_back(tree);
        job_.jobSets.push_back(std::move(set));
        // The fixture writes no form files. Each name, Extra.dtd included, gets a record in the
        // workspace registered under that name, so a click on any entry has a document to show.
        for (const char16_t* name : {u"Front.dtd", u"Back.dtd", u"Insert.dtd", u"Extra.dtd"}) {
            OrvexDoc_struct* record = workspace.AllocateOrvexDoc();
            record->DocumentPath = name;
            workspace.RegisterRecordPath(record, name);
        }
        window_.job = &job_;
        window_.jobName = job_.name;
        // Comes last because the tree is built from the finished job.
        window_.BuildJobTreeForJob(job_);
    }
    // The order matters: the window state first lets go of the job and the document, then the
    // records are released while the frame is still the main frame, and only then are the frame
    // pointer and the folder taken away.
    ~JobTreeWidgetTest() override
    {
        window_.job = nullptr;
        window_.document = nullptr;
        window_.tree.RemoveAll();
        frame_.m_Workspace.ReleaseAllOpenRecords();
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root_);
    }

    // Reads the first column of the direct children only, in the order the tree shows them.
    static QStringList Texts(const QTreeWidgetItem& parent)
    {
        QStringList texts;
        for (int i = 0; i < parent.childCount(); ++i)
            texts << parent.child(i)->text(0);
        return texts;
    }

    gui::QtUiHost host_;
    platform::UiSession session_;
    std::filesystem::path root_;
    CMainFrame frame_;
    JobWindowState& window_;
    CVplJob job_;
    std::unique_ptr<CDravikDoc> document_;
};

TEST_F(JobTreeWidgetTest, AThreeFormJobShowsItsFormsAndTheShownForm)
{
    gui::JobTreeWidget widget(window_, host_.Runner());
    widget.resize(320, 240);
    widget.show();
    guitest::Settle();

    // One item for the job set and one for the pages named in conditions.
    ASSERT_EQ(widget.topLevelItemCount(), 2);
    EXPECT_EQ(widget.topLevelItem(0)->text(0), QStringLiteral("Cards"));
    EXPECT_EQ(Texts(*widget.topLevelItem(0)),
              (QStringList{QStringLiteral("Front.dtd"), QStringLiteral("Back.dtd"), QStringLiteral("Insert.dtd")}));
    EXPECT_EQ(widget.topLevelItem(1)->text(0), QStringLiteral("Additional Pages (referenced in job conditions)"));
    EXPECT_EQ(Texts(*widget.topLevelItem(1)), QStringList{QStringLiteral("Extra.dtd")});
    // The first form is the one shown; the form with conditions stands apart.
    EXPECT_EQ(widget.currentItem(), widget.topLevelItem(0)->child(0));
    EXPECT_TRUE(widget.topLevelItem(0)->child(0)->font(0).bold());
    // Back.dtd carries the conditions, hence the italic font; the bold font marks the form being
    // shown.
    EXPECT_TRUE(widget.topLevelItem(0)->child(1)->font(0).italic());
    EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("job-tree.png"))));
}

TEST_F(JobTreeWidgetTest, ClickingAnEntryShowsItsForm)
{
    gui::JobTreeWidget widget(window_, host_.Runner());
    widget.resize(320, 240);
    widget.show();
    guitest::Settle();

    // Front.dtd is shown at the start and is not in the list, so each click has to change the
    // document. The last one leaves Back.dtd shown, which the click on the heading is checked
    // against.
    const struct {
        int top;
        int child;
        const char16_t* shown;
    } clicks[] = {{0, 2, u"Insert.dtd"}, {1, 0, u"Extra.dtd"}, {0, 1, u"Back.dtd"}};
    for (const auto& click : clicks) {
        QTreeWidgetItem* item = widget.topLevelItem(click.top)->child(click.child);
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the tree widget itself.
        QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, widget.visualItemRect(item).center());
        guitest::Settle();
        // Only the file name is compared, so a folder in front of it makes no difference.
        EXPECT_EQ(CString(FileNamePart(window_.document->DocumentPath)), click.shown);
        EXPECT_EQ(widget.currentItem(), item) << gui::ToQString(click.shown).toStdString();
        EXPECT_TRUE(item->font(0).bold());
    }
    // A header shows nothing else.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, widget.visualItemRect(widget.topLevelItem(0)).center());
    guitest::Settle();
    EXPECT_EQ(CString(FileNamePart(window_.document->DocumentPath)), u"Back.dtd");
}

// The widget exists before the fourth form is added, so it has to replace items it already has.
// The new form goes to the end, at index 3.
TEST_F(JobTreeWidgetTest, ANewTreeIsShownWhenTheJobWindowBuildsIt)
{
    gui::JobTreeWidget widget(window_, host_.Runner());
    job_.jobSets[0].forms.push_back(JobTreeTestForm(u"Added.dtd"));
    window_.BuildJobTreeForJob(job_);
    // Called directly: the test neither shows the widget nor runs the event loop.
    widget.Refresh();
    EXPECT_EQ(widget.topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(widget.topLevelItem(0)->child(3)->text(0), QStringLiteral("Added.dtd"));
}

}  // namespace
