// A job's data file as the user inserts it (a quoted field holding a comma,
// a doubled quote, a Windows-1252 file cut by semicolons with CRLF line
// ends), through Insert Data or the template wizard, reads the same after
// the job is saved and opened again in a new window, and in a Create PDF run
// from the command line.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/CViewFile.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/ui/CFieldList.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/SheetWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;
using guitest::WhenShown;

// Name, Company and Zip of each record as the data file means them.
struct DataDefinitionRecord {
    QString name, company, zip;
};

const std::vector<DataDefinitionRecord> kDataDefinitionRecords = {
    {QStringLiteral("Ann Lee"), QStringLiteral("Smith, Jones & Partners"), QStringLiteral("78701")},
    {QStringLiteral("Bob \"The Builder\" Smith"), QStringLiteral("Acme"), QStringLiteral("62701")},
    {QStringLiteral("José Núñez"), QStringLiteral("Café Société"), QStringLiteral("97201")},
};

// A UTF-8 CSV whose fields are quoted where they hold a comma or a quote.
std::string QuotedUtf8Csv()
{
    return "Name,Company,Street,City,State,Zip\n"
           "Ann Lee,\"Smith, Jones & Partners\",1 Elm Street,Austin,TX,78701\n"
           "\"Bob \"\"The Builder\"\" Smith\",Acme,2 Oak Street,Springfield,IL,62701\n"
           "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez,Caf\xC3\xA9 Soci\xC3\xA9t\xC3\xA9,3 Pine Street,Portland,OR,97201\n";
}

// The same records in Windows-1252, cut by semicolons, with CRLF line ends.
std::string SemicolonAnsiCsv()
{
    return "Name;Company;Street;City;State;Zip\r\n"
           "Ann Lee;\"Smith, Jones & Partners\";1 Elm Street;Austin;TX;78701\r\n"
           "\"Bob \"\"The Builder\"\" Smith\";Acme;2 Oak Street;Springfield;IL;62701\r\n"
           "Jos\xE9 N\xFA\xF1" "ez;Caf\xE9 Soci\xE9t\xE9;3 Pine Street;Portland;OR;97201\r\n";
}

class DataDefinitionScenario : public guitest::CardWizardScenarioTest {
protected:
    DataDefinitionScenario() { recordCount_ = 10; }

    std::filesystem::path Job() const { return UserFolder() / "Forms" / (jobName_ + ".hvj"); }

    // The data file the user has, in the Data folder the program made.
    void WriteData(const std::string& name, const std::string& bytes)
    {
        dataFile_ = UserFolder() / "Data" / name;
        std::ofstream(dataFile_, std::ios::binary) << bytes;
        ASSERT_TRUE(std::filesystem::exists(dataFile_));
    }

    // Ribbon New Job with a custom page of 2.625 x 1 inch, two-sided when
    // `twoSided`.
    void NewLabelJob(bool twoSided = false)
    {
        WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [twoSided](QWidget& dialog) {
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "2.625");
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "1");
            if (twoSided)
                ClickOn(dialog, ControlName(CIdentifyProject::kTwoSided));
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
        ASSERT_NE(Document()->Job, nullptr);
    }

    // Data ▸ Insert Data with the data file, the import wizard taken
    // through with what it proposes.
    void InsertData()
    {
        guitest::AnswerFileDialog(dataFile_);
        WhenShown("sheet", [&](QWidget& w) {
            auto& sheet = static_cast<gui::SheetWidget&>(w);
            Settle();
            for (int page = 0; page < 8; ++page) {
                QWidget* next = guitest::Child(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
                if (!next || !next->isVisible() || !next->isEnabled())
                    break;
                ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
                Settle();
            }
            ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZFINISH));
        });
        ASSERT_TRUE(PressRibbon(ID_IMPORT_DATA));
        ASSERT_TRUE(SettleUntil([&] { return Document() && Document()->DataState.fields.rows.GetSize() > 0; }))
            << answers_->Texts().join('\n').toStdString() << guitest::ShownWindows().toStdString();
        Settle(100);
    }

    // Data ▸ Field Selection chooses `field`, and a click places its box at
    // (x, y) dots of the label.
    void PlaceField(const QString& field, int x, int y)
    {
        bool chosen = false;
        WhenShown(QString("dialog-%1").arg(CFieldList::IDD), [&](QWidget& dialog) {
            Settle();
            auto* list = guitest::ChildAs<QTreeWidget>(dialog, ControlName(CFieldList::kList));
            for (int i = 0; list && i < list->topLevelItemCount() && !chosen; ++i) {
                QTreeWidgetItem* row = list->topLevelItem(i);
                if (row->text(0) == field) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                    chosen = true;
                }
            }
            Settle();
            ClickOn(dialog, ControlName(chosen ? IDOK : IDCANCEL));
        });
        const int boxes = Document()->ListOf<CFormDataBox>().GetCount();
        ASSERT_TRUE(PressRibbon(ID_FIELD_SELECTION));
        ASSERT_TRUE(SettleUntil([&] { return chosen; })) << field.toStdString();
        Settle(100);
        const QPoint at = guitest::ViewPixels(*View(), x, y, x + 1, y + 1).topLeft();
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(SettleUntil([&] { return Document()->ListOf<CFormDataBox>().GetCount() == boxes + 1; })) << field.toStdString();
    }

    // A double click on the back form in the job tree shows it.
    void OpenBackFromJobTree()
    {
        QTreeWidget* tree = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("job-tree") && w->isVisible())
                tree = qobject_cast<QTreeWidget*>(w);
        ASSERT_NE(tree, nullptr) << guitest::ShownWindows().toStdString();
        const QList<QTreeWidgetItem*> backs =
            tree->findItems(QStringLiteral("_back.dtd"), Qt::MatchEndsWith | Qt::MatchRecursive);
        ASSERT_EQ(backs.size(), 1);
        const QPoint at = tree->visualItemRect(backs[0]).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        ExpectBackShown();
    }

    // New Job opens the back in a tab of its own: a click on the tab.
    void OpenBackFromItsTab()
    {
        auto* tabs = Window().MdiArea().findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        int back = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).endsWith(QStringLiteral("_back.dtd"), Qt::CaseInsensitive))
                back = i;
        ASSERT_GE(back, 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(back).center());
        ExpectBackShown();
    }

    void ExpectBackShown()
    {
        ASSERT_TRUE(SettleUntil([&] {
            return Document()
                   && QString::fromStdU16String(Document()->DocumentPath)
                          .endsWith(QStringLiteral("_back.dtd"), Qt::CaseInsensitive);
        }));
        Settle(100);
    }

    // The back shows the job's record: the data pane holds its values and
    // a Company box placed on it.
    void PlaceCompanyOnTheBack(bool fromTree)
    {
        if (fromTree)
            OpenBackFromJobTree();
        else
            OpenBackFromItsTab();
        ExpectDataPane(1, false);
        PlaceField("Company", 20, 120);
        ExpectDataPane(1, false);
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        ASSERT_TRUE(SettleUntil([&] { return std::filesystem::exists(Job()) && !Document()->IsModified(); }));
    }

    // A two-sided label job from New Job: the data inserted on the front,
    // Name placed there and Company on the back.
    void MakeAndSaveTwoSidedLabelJob()
    {
        answers_ = std::make_unique<guitest::MessageBoxAnswers>();
        ASSERT_TRUE(StartWithPdfModule());
        WriteData("Quoted.csv", QuotedUtf8Csv());
        NewLabelJob(true);
        jobName_ = platform::ToOsPath(Document()->Job->name);
        InsertData();
        ExpectDataPane(1, false);
        PlaceField("Name", 20, 20);
        // Each tab is a form of its own: the front is saved in its tab.
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        ASSERT_TRUE(SettleUntil([&] { return std::filesystem::exists(Job()) && !Document()->IsModified(); }));
        PlaceCompanyOnTheBack(false);
    }

    // The same from the template wizard's two-sided route.
    void MakeAndSaveTwoSidedCardJob()
    {
        answers_ = std::make_unique<guitest::MessageBoxAnswers>();
        ASSERT_TRUE(StartWithPdfModule());
        WriteData("Quoted.csv", QuotedUtf8Csv());
        ASSERT_TRUE(WaitForWelcomeMenu());
        RunCardWizard(true, dataFile_);
        ASSERT_NE(Frame().m_Workspace.m_VplJob, nullptr);
        jobName_ = platform::ToOsPath(Frame().m_Workspace.m_VplJob->name);
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
        ExpectDataPane(1, false);
        PlaceField("Name", 20, 20);
        PlaceCompanyOnTheBack(true);
    }

    // The label job with the data file inserted, its Name and Company
    // placed, saved through the application menu.
    void MakeAndSaveLabelJob(const std::string& dataName, const std::string& dataBytes)
    {
        answers_ = std::make_unique<guitest::MessageBoxAnswers>();
        ASSERT_TRUE(StartWithPdfModule());
        WriteData(dataName, dataBytes);
        NewLabelJob();
        jobName_ = platform::ToOsPath(Document()->Job->name);
        InsertData();
        ExpectDataPane(1, false);
        PlaceField("Name", 20, 20);
        PlaceField("Company", 20, 120);
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        ASSERT_TRUE(SettleUntil([&] { return std::filesystem::exists(Job()) && !Document()->IsModified(); }));
    }

    // Welcome Menu ▸ Template: the example's business card, its data file
    // imported as the wizard proposes; Name and Company placed, saved.
    void MakeAndSaveCardJob()
    {
        answers_ = std::make_unique<guitest::MessageBoxAnswers>();
        ASSERT_TRUE(StartWithPdfModule());
        WriteData("Quoted.csv", QuotedUtf8Csv());
        ASSERT_TRUE(WaitForWelcomeMenu());
        RunCardWizard(false, dataFile_);
        ASSERT_NE(Frame().m_Workspace.m_VplJob, nullptr);
        jobName_ = platform::ToOsPath(Frame().m_Workspace.m_VplJob->name);
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
        ExpectDataPane(1, false);
        PlaceField("Name", 20, 20);
        PlaceField("Company", 20, 120);
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        ASSERT_TRUE(SettleUntil([&] { return std::filesystem::exists(Job()) && !Document()->IsModified(); }));
    }

    // The data pane holds record `number`'s values and, once it is painted
    // (`painted`), lists the six fields.
    void ExpectDataPane(int number, bool painted = true)
    {
        SCOPED_TRACE(number);
        CMainFrame& frame = Frame();
        ASSERT_TRUE(SettleUntil([&] { return frame.m_Workspace.m_DataRun.currentRecord + 1 == number; }));
        Settle(50);
        const QStringList names = {"Name", "Company", "Street", "City", "State", "Zip"};
        QStringList listed;
        for (const CString& name : frame.m_DataWnd.m_listedNames)
            listed << QString::fromStdU16String(name);
        if (painted)
            EXPECT_EQ(listed.join('|').toUpper(), names.join('|').toUpper());
        ASSERT_EQ(frame.m_DataWnd.m_values.size(), 6u);
        const DataDefinitionRecord& record = kDataDefinitionRecords[static_cast<size_t>(number - 1)];
        EXPECT_EQ(QString::fromStdU16String(frame.m_DataWnd.m_values[0]), record.name);
        EXPECT_EQ(QString::fromStdU16String(frame.m_DataWnd.m_values[1]), record.company);
        EXPECT_EQ(QString::fromStdU16String(frame.m_DataWnd.m_values[5]), record.zip);
    }

    // The job opened again in a new window: the data pane reads the file as
    // before.
    void ReopenJob()
    {
        CloseProgram();
        ASSERT_TRUE(StartWithPdfModule());
        ASSERT_TRUE(WelcomeMenuButton(QString::fromStdString(jobName_ + ".hvj"), QStringLiteral("Open")));
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; }));
        ExpectDataPane(1);
    }

    // Home ▸ Create PDF into `pdf`; the run's error list, when it shows, is
    // read and closed.
    bool CreatePdf(const std::filesystem::path& pdf, QStringList& runErrors)
    {
        const guitest::MessageBoxAnswers& answers = *answers_;
        // Pages changed since their last save are saved when the run asks;
        // a list of the run's errors is read and closed.
        QTimer user;
        user.setInterval(50);
        QObject::connect(&user, &QTimer::timeout, [&runErrors] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                if (w->objectName() == QStringLiteral("dialog-%1").arg(CModifiedPages::IDD)) {
                    ClickOn(*w, ControlName(IDOK));
                } else if (w->objectName() == QStringLiteral("dialog-%1").arg(CViewFile::IDD)) {
                    auto* list = w->findChild<QListWidget*>(ControlName(CViewFile::kListId));
                    runErrors << QStringLiteral("(error list)");
                    for (int i = 0; list && i < list->count(); ++i)
                        runErrors << list->item(i)->text();
                    ClickOn(*w, ControlName(IDOK));
                }
            }
        });
        user.start();
        guitest::AnswerFileDialog(pdf);
        if (!PressRibbon(ID_CREATE_PDF))
            return false;
        return guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); })
               && std::filesystem::exists(pdf);
    }

    // Each label of the PDF holds its record's Name and Company.
    static void ExpectLabels(const std::filesystem::path& pdf)
    {
        const QString text = PdfText(pdf);
        for (const DataDefinitionRecord& record : kDataDefinitionRecords) {
            EXPECT_TRUE(text.contains(record.name)) << record.name.toStdString() << " in\n" << text.toStdString();
            EXPECT_TRUE(text.contains(record.company)) << record.company.toStdString() << " in\n"
                                                       << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral("\"\""))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("$$"))) << text.toStdString();
    }

    static QString PdfText(const std::filesystem::path& pdf)
    {
        const std::string command = "pdftotext -raw '" + pdf.string() + "' - 2>/dev/null";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t read = 0;
            while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                output.append(buffer, read);
            ::pclose(pipe);
        }
        return QString::fromUtf8(output.c_str());
    }

    // `torvanis --create-pdf` of the saved file in a headless run of its
    // own; its exit status, its error stream in `err`.
    int CreatePdfFromCommandLine(const std::filesystem::path& file, std::string& err)
    {
        const std::filesystem::path run = Root() / ("cli-" + std::to_string(++cliRuns_));
        std::filesystem::create_directories(run / "home");
        std::filesystem::create_directories(run / "runtime");
        std::filesystem::permissions(run / "runtime", std::filesystem::perms::owner_all);
        const std::string command = "cd '" + run.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='"
            + (run / "home").string() + "' XDG_CONFIG_HOME='" + (run / "home/.config").string()
            + "' XDG_DATA_HOME='" + (run / "home/.local/share").string() + "' XDG_CACHE_HOME='"
            + (run / "home/.cache").string() + "' XDG_RUNTIME_DIR='" + (run / "runtime").string() + "' '"
            + testpaths::ProgramPath() + "' --headless --settings '" + (run / "settings").string()
            + "' --user-folder '" + UserFolder().string() + "' --create-pdf '" + file.string() + "' >'"
            + (run / "out").string() + "' 2>'" + (run / "err").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream stream(run / "err");
        err.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The saved job reopened, printed through the window and from the
    // command line. No shared reopen check: this is the same round, its
    // labels compared word by word, with the program closed before the
    // command line's run.
    void ExpectSavedJobReadsItsData()
    {
        ReopenJob();
        QStringList runErrors;
        const std::filesystem::path pdf = Root() / "labels.pdf";
        ASSERT_TRUE(CreatePdf(pdf, runErrors));
        EXPECT_TRUE(runErrors.isEmpty()) << runErrors.join('\n').toStdString();
        ExpectLabels(pdf);
        CloseProgram();
        std::string err;
        EXPECT_EQ(CreatePdfFromCommandLine(Job(), err), 0) << err;
        ExpectLabels(UserFolder() / "Output" / (jobName_ + ".pdf"));
    }

    std::filesystem::path dataFile_;
    std::string jobName_ = "Job0001";
    int cliRuns_ = 0;
    std::unique_ptr<guitest::MessageBoxAnswers> answers_;
};

TEST_F(DataDefinitionScenario, AQuotedCommaStaysInItsFieldAfterTheJobIsReopened)
{
    MakeAndSaveLabelJob("Quoted.csv", QuotedUtf8Csv());
    ExpectSavedJobReadsItsData();
}

TEST_F(DataDefinitionScenario, ASemicolonAnsiFileKeepsItsFieldsAfterTheJobIsReopened)
{
    MakeAndSaveLabelJob("Semicolons.csv", SemicolonAnsiCsv());
    ExpectSavedJobReadsItsData();
}

TEST_F(DataDefinitionScenario, TheTemplateWizardsImportKeepsQuotedFieldsWhole)
{
    MakeAndSaveCardJob();
    ExpectSavedJobReadsItsData();
}

TEST_F(DataDefinitionScenario, TheBackOfATwoSidedNewJobTakesTheJobsData)
{
    MakeAndSaveTwoSidedLabelJob();
    ExpectSavedJobReadsItsData();
}

TEST_F(DataDefinitionScenario, TheBackOfATwoSidedWizardJobTakesTheJobsData)
{
    MakeAndSaveTwoSidedCardJob();
    ExpectSavedJobReadsItsData();
}

// A second label job made after the first (a New Job or the template
// wizard's, shown in the job window) is closed takes a data file of its own; its
// Save is offered and leaves the first job's form and its run on the first
// job's data.
class SecondJobScenario : public DataDefinitionScenario, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondJobScenario, ASecondJobsDataLeavesTheFirstJobsFormAlone)
{
    const bool wizardJobFirst = GetParam();
    if (wizardJobFirst)
        MakeAndSaveCardJob();
    else
        MakeAndSaveLabelJob("Quoted.csv", QuotedUtf8Csv());
    const std::string firstJob = jobName_;
    const std::filesystem::path firstForm = UserFolder() / "Forms" / (firstJob + ".dtd");
    ASSERT_TRUE(std::filesystem::exists(firstForm));
    const auto readBytes = [](const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    };
    const std::string firstFormBytes = readBytes(firstForm);
    const std::string firstJobBytes = readBytes(Job());

    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    Settle(100);
    WriteData("Other.csv",
              "Name,Company,Street,City,State,Zip\n"
              "Zed Quill,Other Works,9 Bay Road,Dover,DE,19901\n");
    NewLabelJob();
    jobName_ = platform::ToOsPath(Document()->Job->name);
    // Forms are found without regard to case: the names differ in more than case.
    ASSERT_NE(QString::fromStdString(jobName_).toLower(), QString::fromStdString(firstJob).toLower());
    InsertData();
    PlaceField("Name", 20, 20);
    PlaceField("Company", 20, 120);
    ASSERT_TRUE(Document()->IsModified());
    ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
    ASSERT_TRUE(SettleUntil([&] { return std::filesystem::exists(Job()) && !Document()->IsModified(); }));
    ExpectSavedDocumentReopensAsMade();
    CloseProgram();

    EXPECT_EQ(readBytes(firstForm), firstFormBytes);
    EXPECT_EQ(readBytes(UserFolder() / "Forms" / (firstJob + ".hvj")), firstJobBytes);
    std::string err;
    EXPECT_EQ(CreatePdfFromCommandLine(UserFolder() / "Forms" / (firstJob + ".hvj"), err), 0) << err;
    ExpectLabels(UserFolder() / "Output" / (firstJob + ".pdf"));
    EXPECT_FALSE(PdfText(UserFolder() / "Output" / (firstJob + ".pdf")).contains(QStringLiteral("Zed Quill")));
    EXPECT_EQ(CreatePdfFromCommandLine(Job(), err), 0) << err;
    EXPECT_TRUE(PdfText(UserFolder() / "Output" / (jobName_ + ".pdf")).contains(QStringLiteral("Other Works")));
}

INSTANTIATE_TEST_SUITE_P(DataDefinitionScenario, SecondJobScenario, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterTheWizardsJob" : "AfterANewJob";
                         });

}  // namespace
