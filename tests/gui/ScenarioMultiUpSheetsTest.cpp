// Sheets set up in the Multiple-Up Settings dialog as a user does: the
// dialog shows the job's sheet the way it lies, asks nothing of a layout
// that fits the sheet exactly, keeps what the user typed while other fields
// are edited, and opens again with what was entered.

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "files/DesignFileIo.h"
#include "model/CFormBox.h"
#include "platform/files/Path.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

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
    EXPECT_NEAR(s.pitchH, expected.pitchH, 1e-3);
    EXPECT_NEAR(s.pitchV, expected.pitchV, 1e-3);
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
    ASSERT_TRUE(SettleUntil([&] { return WelcomeMenu() != nullptr; }));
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
    ASSERT_TRUE(SettleUntil([&] { return WelcomeMenu() != nullptr; }));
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
        form.Boxes.AddTail(std::move(box));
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
    ASSERT_TRUE(SettleUntil([&] { return WelcomeMenu() != nullptr; }));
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

}  // namespace
