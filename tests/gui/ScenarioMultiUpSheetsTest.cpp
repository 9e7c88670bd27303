// Sheets set up in the Multiple-Up Settings dialog as a user does: the
// dialog shows the job's sheet the way it lies, asks nothing of a layout
// that fits the sheet exactly, keeps what the user typed while other fields
// are edited, and opens again with what was entered.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "CardWizardRoute.h"
#include "PdfPageContent.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CModifiedPages.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "files/DesignFileIo.h"
#include "model/CFormBox.h"
#include "model/GeometryObjects.h"
#include "platform/files/Path.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CCropMarks.h"
#include "wizard/CImportTemplateSize.h"
#include "wizard/CIdentifyProject.h"
#include "workspace/Workspace.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;
using guitest::WhenShown;
using M = CMultiUpSettings;

// What the dialog shows of the sheet and its layout (inches and counts).
struct MultiUpShown {
    QString size, orientation;
    double width = 0, height = 0, pitchH = 0, pitchV = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    int rows = 0, columns = 0;
};

MultiUpShown MultiUpDialogShows(QWidget& dialog)
{
    const auto number = [&](UINT id) {
        auto* edit = guitest::ChildAs<QLineEdit>(dialog, ControlName(id));
        return edit ? edit->text().toDouble() : -1.0;
    };
    const auto listed = [&](UINT id) {
        auto* list = guitest::ChildAs<QComboBox>(dialog, ControlName(id));
        return list ? list->currentText() : QString();
    };
    MultiUpShown s;
    s.size = listed(M::kSize);
    s.orientation = listed(M::kOrientation);
    s.width = number(M::kSheetWidth);
    s.height = number(M::kSheetHeight);
    s.pitchH = number(M::kPitchH);
    s.pitchV = number(M::kPitchV);
    s.left = number(M::kLeft);
    s.right = number(M::kRight);
    s.top = number(M::kTop);
    s.bottom = number(M::kBottom);
    s.rows = static_cast<int>(number(M::kRows));
    s.columns = static_cast<int>(number(M::kColumns));
    return s;
}

void ExpectShown(const MultiUpShown& s, const MultiUpShown& expected)
{
    EXPECT_TRUE(s.size.startsWith(expected.size)) << s.size.toStdString();
    EXPECT_EQ(s.orientation, expected.orientation);
    EXPECT_NEAR(s.width, expected.width, 1e-3);
    EXPECT_NEAR(s.height, expected.height, 1e-3);
    EXPECT_EQ(s.rows, expected.rows);
    EXPECT_EQ(s.columns, expected.columns);
    // A single column or row has no pitch to show.
    if (expected.columns > 1) {
        EXPECT_NEAR(s.pitchH, expected.pitchH, 1e-3);
    }
    if (expected.rows > 1) {
        EXPECT_NEAR(s.pitchV, expected.pitchV, 1e-3);
    }
    EXPECT_NEAR(s.left, expected.left, 1e-3);
    EXPECT_NEAR(s.right, expected.right, 1e-3);
    EXPECT_NEAR(s.top, expected.top, 1e-3);
    EXPECT_NEAR(s.bottom, expected.bottom, 1e-3);
}

class MultiUpSheetsTest : public guitest::CardWizardScenarioTest {
protected:
    MultiUpSheetsTest() { recordCount_ = 40; }

    // Page Layout ▸ Multiple-Up: `step` acts on the dialog, then OK.
    void InMultiUpDialog(const std::function<void(QWidget&)>& step)
    {
        bool shown = false;
        WhenShown(QString("dialog-%1").arg(M::IDD), [&](QWidget& dialog) {
            shown = true;
            Settle();
            step(dialog);
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
        ASSERT_TRUE(SettleUntil([&] { return shown; }));
        Settle(100);
    }

    static void Choose(QWidget& dialog, UINT id, const QString& startOfRow)
    {
        auto* list = guitest::ChildAs<QComboBox>(dialog, ControlName(id));
        ASSERT_TRUE(list && list->isEnabled()) << id;
        const int row = list->findText(startOfRow, Qt::MatchStartsWith);
        ASSERT_GE(row, 0) << startOfRow.toStdString();
        list->setFocus();
        list->setCurrentIndex(row);
        Q_EMIT list->activated(row);
        Settle();
    }

    static void Type(QWidget& dialog, UINT id, const QString& text)
    {
        QWidget* edit = guitest::Child(dialog, ControlName(id));
        ASSERT_TRUE(edit && edit->isEnabled()) << id;
        guitest::TypeInto(dialog, ControlName(id), text);
        QTest::keyClick(edit, Qt::Key_Tab);
        Settle();
    }
};

// Where each page of the PDF places captured form content: the offsets
// (points) of every "/CPn Do", page by page, read from qpdf's plain form.
std::vector<std::vector<std::pair<double, double>>> CapturedPlacements(const std::filesystem::path& pdf)
{
    const std::string plain = pdf.string() + ".qdf";
    const std::string command = "qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" + plain + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(plain, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const auto streamOf = [&](const std::string& object) {
        const size_t at = text.find("\n" + object + " 0 obj\n");
        const size_t start = text.find("stream\n", at) + 7;
        return text.substr(start, text.find("endstream", start) - start);
    };
    std::vector<std::vector<std::pair<double, double>>> pages;
    const std::regex pageHead(R"(%% Page \d+\n)");
    const std::regex reference(R"((\d+) 0 R)");
    const std::regex placed(R"(1 0 0 1 ([-\d.]+) ([-\d.]+) cm\n/CP\d+ Do)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pageHead); it != std::sregex_iterator(); ++it) {
        const size_t from = static_cast<size_t>(it->position() + it->length());
        std::string page = text.substr(from, text.find("endobj", from) - from);
        const size_t contents = page.find("/Contents");
        page = contents == std::string::npos ? std::string() : page.substr(contents, page.find("/MediaBox") - contents);
        std::vector<std::pair<double, double>> offsets;
        for (auto r = std::sregex_iterator(page.begin(), page.end(), reference); r != std::sregex_iterator(); ++r) {
            const std::string content = streamOf((*r)[1]);
            for (auto p = std::sregex_iterator(content.begin(), content.end(), placed); p != std::sregex_iterator(); ++p)
                offsets.emplace_back(std::stod((*p)[1]), std::stod((*p)[2]));
        }
        pages.push_back(offsets);
    }
    return pages;
}

QString BoxesShown(const guitest::MessageBoxAnswers& answers)
{
    return answers.Texts().join("\n");
}

TEST_F(MultiUpSheetsTest, TheExampleOpensUprightAndFittingAndChoosingPortraitKeepsTheSheet)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    const MultiUpShown example{QStringLiteral("USLETTER"), QStringLiteral("Portrait"), 8.5, 11, 3.5, 2, 0.75, 0.75, 0.5, 0.5, 5, 2};
    MultiUpShown opened, afterPortrait;
    InMultiUpDialog([&](QWidget& dialog) {
        opened = MultiUpDialogShows(dialog);
        Choose(dialog, M::kOrientation, QStringLiteral("Portrait"));
        afterPortrait = MultiUpDialogShows(dialog);
    });
    ExpectShown(opened, example);
    ExpectShown(afterPortrait, example);
    EXPECT_TRUE(answers.Texts().isEmpty()) << BoxesShown(answers).toStdString();
    MultiUpShown again;
    InMultiUpDialog([&](QWidget& dialog) { again = MultiUpDialogShows(dialog); });
    ExpectShown(again, example);
    EXPECT_TRUE(answers.Texts().isEmpty()) << BoxesShown(answers).toStdString();
}

TEST_F(MultiUpSheetsTest, AddressLabelsTypedOnANewJobKeepEveryValueAndOpenAgainWithoutAQuestion)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "2.625");
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "1");
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    ASSERT_NE(Document()->Job, nullptr);

    MultiUpShown determined, typed;
    InMultiUpDialog([&](QWidget& dialog) {
        // "Yes" to determining the settings: labels on the job's Letter sheet.
        determined = MultiUpDialogShows(dialog);
        Type(dialog, M::kRows, "10");
        Type(dialog, M::kColumns, "3");
        Type(dialog, M::kTop, "0.5");
        Type(dialog, M::kPitchH, "2.75");
        Type(dialog, M::kPitchV, "1");
        Type(dialog, M::kLeft, "0.1875");
        typed = MultiUpDialogShows(dialog);
    });
    EXPECT_TRUE(determined.size.startsWith(QStringLiteral("USLETTER"))) << determined.size.toStdString();
    EXPECT_NEAR(determined.width, 8.5, 1e-3);
    EXPECT_NEAR(determined.height, 11, 1e-3);
    EXPECT_EQ(determined.orientation, QStringLiteral("Portrait"));
    EXPECT_EQ(determined.columns, 3);
    const MultiUpShown labels{QStringLiteral("USLETTER"), QStringLiteral("Portrait"), 8.5, 11, 2.75, 1, 0.1875, 0.1875, 0.5, 0.5, 10, 3};
    ExpectShown(typed, labels);
    const QStringList questions = answers.Texts();
    ASSERT_EQ(questions.size(), 1) << BoxesShown(answers).toStdString();
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Multiple-Up is not active")));

    const CVplJob& job = *Document()->Job;
    EXPECT_EQ(job.sheet.multiUp.rows, 10);
    EXPECT_EQ(job.sheet.multiUp.columns, 3);
    EXPECT_EQ(job.paperWidth, 2550000);
    EXPECT_EQ(job.paperHeight, 3300000);

    MultiUpShown again;
    InMultiUpDialog([&](QWidget& dialog) { again = MultiUpDialogShows(dialog); });
    ExpectShown(again, labels);
    EXPECT_EQ(answers.Texts().size(), 1) << BoxesShown(answers).toStdString();
}

TEST_F(MultiUpSheetsTest, ATwoSidedJobOffersTheSameRecordOnBothSidesInFullAndTheDialogKeepsItsTitleOnTheScreen)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunCardWizard(true, UserFolder() / "Data" / "BusinessCards.csv");
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    bool enabled = false, captionShown = false, titleOnScreen = false;
    QString caption;
    InMultiUpDialog([&](QWidget& dialog) {
        auto* same = guitest::ChildAs<QCheckBox>(dialog, ControlName(M::kSameRecord));
        ASSERT_NE(same, nullptr);
        enabled = same->isEnabled();
        caption = same->text();
        captionShown = same->width() >= same->sizeHint().width();
        const QRect screen = dialog.screen()->availableGeometry();
        titleOnScreen = dialog.frameGeometry().top() >= screen.top() && dialog.frameGeometry().left() >= screen.left();
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(caption, QStringLiteral("Same data record on front and back sides"));
    EXPECT_TRUE(captionShown);
    EXPECT_TRUE(titleOnScreen);
    EXPECT_TRUE(answers.Texts().isEmpty()) << BoxesShown(answers).toStdString();
}

// The template wizard's two-sided cards: the back form (given a frame of
// its own) prints on the back page of each sheet, behind its front after a
// long-edge flip, and never on the front.
TEST_F(MultiUpSheetsTest, ATwoSidedJobPrintsEachBackOnTheBackPageBehindItsFront)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunCardWizard(true, UserFolder() / "Data" / "BusinessCards.csv");
    const CVplJob* job = Frame().m_Workspace.m_VplJob;
    ASSERT_NE(job, nullptr);
    const std::filesystem::path back = UserFolder() / "Forms" / (platform::ToOsPath(job->name) + "_back.dtd");
    {
        CDravikDoc form;
        ASSERT_EQ(LoadDesignFile(form, platform::FromOsPath(back.string())), DesignLoadResult::Loaded);
        auto box = std::make_unique<CFormBox>();
        box->x = value_unit::Resolved(30000, UnitDot300);
        box->y = value_unit::Resolved(30000, UnitDot300);
        box->width = value_unit::Resolved(900000, UnitDot300);
        box->height = value_unit::Resolved(400000, UnitDot300);
        box->borderWidth = 10;
        form.ListOf<CFormBox>().AddTail(std::move(box));
        ASSERT_TRUE(SaveDesignFile(form, platform::FromOsPath(back.string())));
    }
    const std::filesystem::path pdf = Root() / "two-sided.pdf";
    guitest::AnswerFileDialog(pdf);
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
        << BoxesShown(answers).toStdString();
    // 40 records, ten a sheet: four fronts, each followed by its back.
    const auto pages = CapturedPlacements(pdf);
    ASSERT_EQ(pages.size(), 8u);
    for (size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        if (page % 2 == 0) {
            EXPECT_TRUE(pages[page].empty()) << "the back drawn on a front";
            continue;
        }
        // Two columns of five 3.5 x 2 in cards centred on Letter: a front
        // at 0.75 in from the left edge lies at 4.25 in behind the flip.
        ASSERT_EQ(pages[page].size(), 10u);
        for (size_t up = 0; up < 10; ++up) {
            const double frontX = up % 2 == 0 ? 54 : 306;
            const double frontTop = 36 + 144 * static_cast<double>(up / 2);
            EXPECT_NEAR(pages[page][up].first, 612 - frontX - 252, 0.01) << up;
            EXPECT_NEAR(pages[page][up].second, 792 - frontTop - 144, 0.01) << up;
        }
    }
}

// The back of a two-sided job opens from the job tree as its front does.
TEST_F(MultiUpSheetsTest, TheBackFormOpensFromTheJobTree)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunCardWizard(true, UserFolder() / "Data" / "BusinessCards.csv");
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    QTreeWidget* tree = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("job-tree") && w->isVisible())
            tree = qobject_cast<QTreeWidget*>(w);
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> backs =
        tree->findItems(QStringLiteral("_back.dtd"), Qt::MatchEndsWith | Qt::MatchRecursive);
    ASSERT_EQ(backs.size(), 1);
    const QPoint at = tree->visualItemRect(backs[0]).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(SettleUntil([&] {
        return Document() && QString::fromStdU16String(Document()->DocumentPath).endsWith(QStringLiteral("_back.dtd"), Qt::CaseInsensitive);
    })) << (Document() ? QString::fromStdU16String(Document()->DocumentPath).toStdString() : std::string());
    EXPECT_TRUE(answers.Texts().isEmpty()) << BoxesShown(answers).toStdString();
}

// New Job offers to share the front's data on the back side page only for a
// two-sided project.
TEST_F(MultiUpSheetsTest, NewJobOffersSharingDataOnTheBackForATwoSidedProject)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    bool offered = false, offeredAlone = true;
    WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [&](QWidget& dialog) {
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "3.5");
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "2");
        auto* share = guitest::ChildAs<QCheckBox>(dialog, ControlName(CIdentifyProject::kShareData));
        if (share) {
            offeredAlone = share->isEnabled();
            ClickOn(dialog, ControlName(CIdentifyProject::kTwoSided));
            Settle();
            offered = share->isEnabled() && share->text() == QStringLiteral("Share data on back side page");
            ClickOn(dialog, ControlName(CIdentifyProject::kShareData));
            Settle();
        }
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr && Document()->Job; }));
    EXPECT_TRUE(offered);
    EXPECT_FALSE(offeredAlone) << "sharing offered for a one-sided job";
    // A new job has no data file yet: the back stays a form of its own,
    // printed on the back of its front's sheet.
    EXPECT_EQ(Document()->Job->duplex, kJobDuplex);
    const std::filesystem::path jobFile =
        UserFolder() / "Forms" / (std::filesystem::path(platform::ToOsPath(Document()->DocumentPath)).stem().string() + ".hvj");
    std::ifstream in(jobFile);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("\nDUPLEX=DUPLEX\n"), std::string::npos) << jobFile << "\n" << written.str();
}


// ---- A table of sheets set up through the window and run to PDF.

// One sheet setup as a user enters it (inches): the up given to New Job, the
// sheet chosen and the layout typed in Multiple-Up Settings, which shows
// `unit` to the inch (millimetres for a metric sheet).
struct SheetSetup {
    const char* what;
    bool example;  // the example job, left as it is
    bool twoSided;
    double upWidth, upHeight;
    const char* size;
    const char* orientation;
    double sheetWidth, sheetHeight;
    int rows, columns;
    double left, top, pitchH, pitchV;
    double right, bottom;  // what the dialog works out
    double bleed;          // 0: unticked
    double unit = 1;
};

void PrintTo(const SheetSetup& s, std::ostream* out) { *out << s.what; }

constexpr double kMm = 1 / 25.4;

const SheetSetup kSheetSetups[] = {
    {"30-up address labels on Letter", false, false, 2.625, 1, "USLETTER", "Portrait", 8.5, 11, 10, 3, 0.1875, 0.5,
     2.75, 1, 0.1875, 0.5, 0},
    {"the example's 10-up cards", true, false, 3.5, 2, "USLETTER", "Portrait", 8.5, 11, 5, 2, 0.75, 0.5, 3.5, 2, 0.75,
     0.5, 0},
    {"2-up 5 x 8 in on Tabloid with a gutter", false, false, 5, 8, "Ledger", "Portrait", 11, 17, 1, 2, 0.25, 4.5, 5.5,
     8, 0.25, 4.5, 0},
    // A4 turns the dialog to millimetres; the up is given to New Job in them.
    {"8-up 85 x 55 mm cards on A4", false, false, 85 * kMm, 55 * kMm, "A4", "Portrait", 210 * kMm, 297 * kMm, 4, 2,
     20 * kMm, 38.5 * kMm, 85 * kMm, 55 * kMm, 20 * kMm, 38.5 * kMm, 0, 25.4},
    // Uneven margins: a back laid from the wrong side lies behind another up.
    {"10-up two-sided 3.5 x 2 in cards on Letter, wider on the right", false, true, 3.5, 2, "USLETTER", "Portrait",
     8.5, 11, 5, 2, 0.5, 0.5, 3.5, 2, 1, 0.5, 0},
    // Margins to the cut edges; the bleed pages (6.25 x 4.25 in) abut.
    {"4-up two-sided 6 x 4 in postcards on 12 x 18 in with bleed", false, true, 6, 4, "ArchB", "Landscape", 18, 12, 2,
     2, 2.875, 1.875, 6.25, 4.25, 2.875, 1.875, 0.125},
};

QString Decimal(double value) { return QString::number(value, 'f', 6); }

// A sheet set up, outlined and run to PDF.
class SheetRunTest : public MultiUpSheetsTest {
protected:
    // New Job with the up's size (and Two Sided Project when asked for).
    bool NewJob(const SheetSetup& s)
    {
        if (!StartWithPdfModule())
            return false;
        WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [&](QWidget& dialog) {
            // A metric up is given in millimetres, as the user measures it.
            if (s.unit != 1)
                Choose(dialog, CIdentifyProject::kUnit, QStringLiteral("Millimeters"));
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), Decimal(s.upWidth * s.unit));
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), Decimal(s.upHeight * s.unit));
            if (s.twoSided)
                ClickOn(dialog, ControlName(CIdentifyProject::kTwoSided));
            ClickOn(dialog, ControlName(IDOK));
        });
        return PressRibbon(ID_CREATE_NEW_JOB) &&
               SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr && Document()->Job; });
    }

    void Enter(QWidget& dialog, const SheetSetup& s)
    {
        Choose(dialog, M::kSize, QString::fromUtf8(s.size));
        Choose(dialog, M::kOrientation, QString::fromUtf8(s.orientation));
        Type(dialog, M::kRows, QString::number(s.rows));
        Type(dialog, M::kColumns, QString::number(s.columns));
        if (s.columns > 1)
            Type(dialog, M::kPitchH, Decimal(s.pitchH * s.unit));
        if (s.rows > 1)
            Type(dialog, M::kPitchV, Decimal(s.pitchV * s.unit));
        Type(dialog, M::kLeft, Decimal(s.left * s.unit));
        Type(dialog, M::kTop, Decimal(s.top * s.unit));
        if (s.bleed > 0) {
            auto* bleed = guitest::ChildAs<QCheckBox>(dialog, ControlName(M::kBleed));
            ASSERT_TRUE(bleed && bleed->isEnabled());
            bleed->click();
            Settle();
            Type(dialog, M::kBleedValue, Decimal(s.bleed * s.unit));
        }
    }

    // Edit Crop Marks: two lines each way, at the ups' edges; OK.
    void TurnOnCropMarks()
    {
        bool shown = false;
        WhenShown(QString("dialog-%1").arg(CCropMarks::IDD), [&](QWidget& dialog) {
            shown = true;
            for (const UINT id : {CCropMarks::kHorizontalCount, CCropMarks::kVerticalCount})
                if (auto* count = guitest::ChildAs<QComboBox>(dialog, ControlName(id))) {
                    count->setFocus();
                    QTest::keyClick(count, Qt::Key_Down);
                    const int two = count->findText(QStringLiteral("2"));
                    count->setCurrentIndex(two);
                    Q_EMIT count->activated(two);
                    Settle();
                }
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_EDIT_CROP_MARKS));
        ASSERT_TRUE(SettleUntil([&] { return shown; }));
        Settle(100);
    }

    // A box round the form's page (the cut page and its bleed) marks each
    // up's edges.
    static void AddOutline(OrvexDoc_struct& form, const SheetSetup& s)
    {
        const auto internal = [](double inches) { return static_cast<int32_t>(std::lround(inches * 300000)); };
        auto box = std::make_unique<CFormBox>();
        box->x = value_unit::Resolved(0, UnitDot300);
        box->y = value_unit::Resolved(0, UnitDot300);
        box->width = value_unit::Resolved(internal(s.upWidth + 2 * s.bleed), UnitDot300);
        box->height = value_unit::Resolved(internal(s.upHeight + 2 * s.bleed), UnitDot300);
        box->borderWidth = 1;
        form.ListOf<CFormBox>().AddTail(std::move(box));
    }

    // The outline drawn on a form as the window shows it.
    static void OutlineTheUp(CDravikDoc& form, const SheetSetup& s)
    {
        AddOutline(form, s);
        RebuildGeometryTables(form);
        form.SetModifiedFlag(true);
    }

    // The form tab whose caption ends in `nameEnd` clicked; false when no
    // such tab shows.
    bool ClickFormTab(const QString& nameEnd)
    {
        auto* tabs = Window().MdiArea().findChild<QTabBar*>();
        if (!tabs)
            return false;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).endsWith(nameEnd, Qt::CaseInsensitive)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                Settle(50);
                return true;
            }
        return false;
    }

    // The back form of a two-sided job outlined as the front is, on its
    // own tab; the front is shown again.
    void OutlineTheBack(const SheetSetup& s)
    {
        const std::string front = DocumentName();
        if (!ClickFormTab(QString::fromStdString(front + "_back.dtd"))) {
            OutlineTheBackOutsideTheWindow(s);
            return;
        }
        ASSERT_EQ(DocumentName(), front + "_back");
        OutlineTheUp(*Document(), s);
        ASSERT_TRUE(ClickFormTab(QString::fromStdString(front + ".dtd")));
        ASSERT_EQ(DocumentName(), front);
    }

    // A back form without a tab of its own, outlined where the run will
    // read it: its record among the open documents, else its design file.
    void OutlineTheBackOutsideTheWindow(const SheetSetup& s)
    {
        const std::string name = DocumentName() + "_back.dtd";
        Workspace& workspace = Frame().m_Workspace;
        if (OrvexDoc_struct* record = workspace.FindOpenRecordByPath(
                workspace.ResolveFormFileNameForDisplay(platform::FromOsPath(name)), nullptr)) {
            AddOutline(*record, s);
            record->Modified = 1;
            return;
        }
        const std::filesystem::path back = UserFolder() / "Forms" / name;
        CDravikDoc form;
        ASSERT_EQ(LoadDesignFile(form, platform::FromOsPath(back.string())), DesignLoadResult::Loaded) << back;
        OutlineTheUp(form, s);
        ASSERT_TRUE(SaveDesignFile(form, platform::FromOsPath(back.string())));
    }

    std::string DocumentName()
    {
        const std::string path = platform::ToOsPath(Document()->DocumentPath);
        return std::filesystem::path(path).stem().string();
    }
};

class MultiUpSheetTable : public SheetRunTest, public ::testing::WithParamInterface<SheetSetup> {};

bool NearPoint(double a, double b) { return std::abs(a - b) <= 0.01; }

// Each cut line once (points).
std::vector<double> SheetCutLines(double start, double pitch, double size, int count)
{
    std::vector<double> lines;
    for (int i = 0; i < count; ++i)
        for (const double line : {start + i * pitch, start + i * pitch + size})
            if (std::none_of(lines.begin(), lines.end(), [&](double seen) { return NearPoint(seen, line); }))
                lines.push_back(line);
    return lines;
}

// How a sheet is turned over for its back: side to side mirrors the
// columns, head over heels the rows. The PDF asks for the long edge (the
// short one for tumble duplex): side to side on an upright sheet, head over
// heels on a landscape one.
enum class SheetTurn { None, SideToSide, HeadOverHeels };

SheetTurn BackTurnOf(const SheetSetup& s, bool tumble)
{
    const bool landscape = s.sheetWidth > s.sheetHeight;
    return landscape != tumble ? SheetTurn::HeadOverHeels : SheetTurn::SideToSide;
}

// The ups of one page, each outlined at its cut corner, and the crop marks
// on their cut lines (points). The margins run to the cut edges; a back
// page holds its ups behind the front's after the sheet's turn.
void ExpectUpsAndMarks(const pdfcontent::PageContent& page, const SheetSetup& s, SheetTurn turn)
{
    EXPECT_TRUE(NearPoint(page.Width(), s.sheetWidth * 72)) << page.Width();
    EXPECT_TRUE(NearPoint(page.Height(), s.sheetHeight * 72)) << page.Height();
    const double w = s.upWidth * 72, h = s.upHeight * 72;
    const double bleed = s.bleed * 72;
    const auto upLeft = [&](int column) {
        const double front = s.left * 72 + column * s.pitchH * 72;
        return turn == SheetTurn::SideToSide ? s.sheetWidth * 72 - front - w : front;
    };
    const auto upTop = [&](int row) {
        const double front = s.top * 72 + row * s.pitchV * 72;
        return turn == SheetTurn::HeadOverHeels ? s.sheetHeight * 72 - front - h : front;
    };
    // Each up's outline starts at its page's corner, the bleed beyond its
    // cut; the form draws its size in whole dots, so the far edges are read
    // from the marks.
    EXPECT_GE(page.Rects().size(), static_cast<size_t>(s.rows * s.columns));
    std::ostringstream missing;
    for (int row = 0; row < s.rows; ++row)
        for (int column = 0; column < s.columns; ++column) {
            const double x = upLeft(column) - bleed, y = upTop(row) - bleed;
            if (std::none_of(page.Rects().begin(), page.Rects().end(), [&](const pdfcontent::Rect& r) {
                    return NearPoint(r.left, x) && NearPoint(r.top, y);
                }))
                missing << " (" << x << ", " << y << ")";
        }
    EXPECT_TRUE(missing.str().empty()) << "ups missing at" << missing.str();
    // Every mark on a cut line: vertical marks at the columns', horizontal
    // ones at the rows'.
    const double firstColumn = turn == SheetTurn::SideToSide ? upLeft(s.columns - 1) : upLeft(0);
    const double top = turn == SheetTurn::HeadOverHeels ? upTop(s.rows - 1) : upTop(0);
    const std::vector<double> columns = SheetCutLines(firstColumn, s.pitchH * 72, w, s.columns);
    const std::vector<double> rows = SheetCutLines(top, s.pitchV * 72, h, s.rows);
    ASSERT_FALSE(page.Segments().empty());
    std::ostringstream astray;
    for (const pdfcontent::Segment& m : page.Segments()) {
        const bool vertical = NearPoint(m.x1, m.x2);
        const double at = vertical ? m.x1 : m.y1;
        const std::vector<double>& lines = vertical ? columns : rows;
        if (std::none_of(lines.begin(), lines.end(), [&](double line) { return NearPoint(at, line); }))
            astray << (vertical ? " x " : " y ") << at;
    }
    EXPECT_TRUE(astray.str().empty()) << "marks off the cut lines:" << astray.str();
    std::ostringstream unmarked;
    for (const auto& [lines, isVertical] : {std::pair{&columns, true}, std::pair{&rows, false}})
        for (const bool vertical = isVertical; const double line : *lines)
            if (std::none_of(page.Segments().begin(), page.Segments().end(), [&](const pdfcontent::Segment& m) {
                    return vertical ? NearPoint(m.x1, m.x2) && NearPoint(m.x1, line)
                                    : NearPoint(m.y1, m.y2) && NearPoint(m.y1, line);
                }))
                unmarked << (vertical ? " x " : " y ") << line;
    EXPECT_TRUE(unmarked.str().empty()) << "cut lines without a mark:" << unmarked.str();
}

// The back page places its ups in the order of its front's, each where
// its front's lies after the sheet's turn.
void ExpectEachBackBehindItsFront(const std::vector<std::vector<std::pair<double, double>>>& pages,
                                  const SheetSetup& s, SheetTurn turn)
{
    ASSERT_GE(pages.size(), 2u);
    const auto& front = pages[0];
    const auto& back = pages[1];
    ASSERT_EQ(front.size(), static_cast<size_t>(s.rows * s.columns));
    ASSERT_EQ(back.size(), front.size());
    const double cellWidth = (s.upWidth + 2 * s.bleed) * 72;
    const double cellHeight = (s.upHeight + 2 * s.bleed) * 72;
    for (size_t up = 0; up < front.size(); ++up) {
        const bool sideToSide = turn == SheetTurn::SideToSide;
        // PDF places count up from the page's bottom edge.
        EXPECT_NEAR(back[up].first, sideToSide ? s.sheetWidth * 72 - front[up].first - cellWidth : front[up].first,
                    0.01)
            << up;
        EXPECT_NEAR(back[up].second, sideToSide ? front[up].second : s.sheetHeight * 72 - front[up].second - cellHeight,
                    0.01)
            << up;
    }
}

TEST_P(MultiUpSheetTable, EnteredRunsToPdfWhereTheNumbersPutItAndOpensAgainAsEntered)
{
    const SheetSetup& s = GetParam();
    guitest::MessageBoxAnswers answers;
    if (s.example) {
        ASSERT_TRUE(StartWithExampleJob());
    } else {
        ASSERT_TRUE(NewJob(s));
    }
    const double u = s.unit;
    const MultiUpShown entered{QString::fromUtf8(s.size), QString::fromUtf8(s.orientation), s.sheetWidth * u,
                               s.sheetHeight * u, s.pitchH * u, s.pitchV * u, s.left * u, s.right * u, s.top * u,
                               s.bottom * u, s.rows, s.columns};
    MultiUpShown typed;
    InMultiUpDialog([&](QWidget& dialog) {
        if (!s.example)
            Enter(dialog, s);
        typed = MultiUpDialogShows(dialog);
    });
    ExpectShown(typed, entered);
    // Only New Job's offer to determine the settings, never a verification.
    EXPECT_TRUE(answers.Texts().filter(QStringLiteral("verification")).isEmpty()) << BoxesShown(answers).toStdString();
    EXPECT_TRUE(answers.Texts().filter(QStringLiteral("Bleed")).isEmpty()) << BoxesShown(answers).toStdString();
    MultiUpShown again;
    bool bleedTicked = false;
    double bleedShown = 0;
    InMultiUpDialog([&](QWidget& dialog) {
        again = MultiUpDialogShows(dialog);
        if (auto* bleed = guitest::ChildAs<QCheckBox>(dialog, ControlName(M::kBleed)))
            bleedTicked = bleed->isChecked();
        if (auto* value = guitest::ChildAs<QLineEdit>(dialog, ControlName(M::kBleedValue)))
            bleedShown = value->text().toDouble();
    });
    ExpectShown(again, entered);
    EXPECT_EQ(bleedTicked, s.bleed > 0);
    if (s.bleed > 0) {
        EXPECT_NEAR(bleedShown, s.bleed * u, 1e-3);
    }
    const qsizetype asked = answers.Texts().size();

    TurnOnCropMarks();
    OutlineTheUp(*Document(), s);
    if (s.twoSided)
        OutlineTheBack(s);
    // The outlined form is saved if the run asks.
    QTimer saveChangedPages;
    saveChangedPages.setInterval(50);
    QObject::connect(&saveChangedPages, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QStringLiteral("dialog-%1").arg(CModifiedPages::IDD))
                ClickOn(*w, ControlName(IDOK));
    });
    saveChangedPages.start();
    const std::filesystem::path pdf = Root() / "sheet.pdf";
    guitest::AnswerFileDialog(pdf);
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
        << BoxesShown(answers).toStdString();
    EXPECT_TRUE(answers.Texts().mid(asked).filter(QStringLiteral("verification")).isEmpty())
        << BoxesShown(answers).toStdString();

    if (const char* keep = std::getenv("TORVANIS_KEEP_PDF"))
        std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
    {
        SCOPED_TRACE("front");
        ExpectUpsAndMarks(pdfcontent::PageContent(pdf, 1), s, SheetTurn::None);
    }
    if (s.twoSided) {
        SCOPED_TRACE("back");
        // New Job's two sides are duplex: turned over on the long edge.
        ExpectUpsAndMarks(pdfcontent::PageContent(pdf, 2), s, BackTurnOf(s, false));
        ExpectEachBackBehindItsFront(CapturedPlacements(pdf), s, BackTurnOf(s, false));
    }
    ExpectSavedDocumentReopensAsMade();
}

INSTANTIATE_TEST_SUITE_P(Sheets, MultiUpSheetTable, ::testing::ValuesIn(kSheetSetups));

// A custom template made two-sided with "Tumble Duplex" in the wizard: the
// job says so, and the PDF lays each back up behind its front after a turn
// over the sheet's short edge.
TEST_F(SheetRunTest, TumbleDuplexFromTheWizardLaysEachBackBehindItsFrontAfterAShortEdgeTurn)
{
    using Z = CImportTemplateSize;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    const guitest::WizardRun run = RunCustomTemplateWizard(
        QStringLiteral("Cards"), QStringLiteral("Tumble_1"),
        [](QWidget& page) {
            guitest::ChooseOnPage(page, Z::kPageFormat, QStringLiteral("Tumble Duplex"));
            guitest::ChooseOnPage(page, Z::kPaperOrientation, QStringLiteral("Portrait"));
            guitest::ChooseOnPage(page, Z::kPaperSize, QStringLiteral("Letter"));
            guitest::TypeOnPage(page, Z::kDesignWidth, QStringLiteral("3.5"));
            guitest::TypeOnPage(page, Z::kDesignHeight, QStringLiteral("2"));
            return true;
        },
        UserFolder() / "Data" / "BusinessCards.csv");
    ASSERT_TRUE(run.twoSided);
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr && Document()->Job; }));
    EXPECT_EQ(Document()->Job->duplex, kJobTumbleDuplex);

    // The sheet as Multiple-Up Settings shows it.
    MultiUpShown shown;
    InMultiUpDialog([&](QWidget& dialog) { shown = MultiUpDialogShows(dialog); });
    ASSERT_GE(shown.rows, 2);
    const SheetSetup s{"tumble", false, true, 3.5, 2, "", "", shown.width, shown.height, shown.rows, shown.columns,
                       shown.left, shown.top, shown.pitchH, shown.pitchV, shown.right, shown.bottom, 0};
    TurnOnCropMarks();
    OutlineTheUp(*Document(), s);
    OutlineTheBack(s);
    ASSERT_TRUE(CreatePdfFromRibbon(Root() / "tumble.pdf")) << BoxesShown(answers).toStdString();
    {
        SCOPED_TRACE("front");
        ExpectUpsAndMarks(pdfcontent::PageContent(Root() / "tumble.pdf", 1), s, SheetTurn::None);
    }
    {
        SCOPED_TRACE("back");
        ExpectUpsAndMarks(pdfcontent::PageContent(Root() / "tumble.pdf", 2), s, BackTurnOf(s, true));
        ExpectEachBackBehindItsFront(CapturedPlacements(Root() / "tumble.pdf"), s, BackTurnOf(s, true));
    }
    EXPECT_TRUE(answers.Texts().filter(QStringLiteral("verification")).isEmpty()) << BoxesShown(answers).toStdString();
    const std::filesystem::path jobFile = UserFolder() / "Forms" / (platform::ToOsPath(Document()->Job->name) + ".hvj");
    ExpectSavedDocumentReopensAsMade();
    // The saved job asks for the short-edge turn.
    std::ifstream in(jobFile);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("\nDUPLEX=TUMBLE DUPLEX\n"), std::string::npos) << jobFile << "\n" << written.str();
}

}  // namespace
