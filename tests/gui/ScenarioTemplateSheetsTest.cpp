// The sheets of a new template in the wizard's "Page & Paper Sizes": the
// sheets Multiple-Up Settings offers are taken without a word, and again
// after Back and Next; a sheet a card cutter cannot take is refused with
// the cutter named.

#include <QLineEdit>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "wizard/CImportTemplateMultiUp.h"
#include "wizard/CImportTemplateSize.h"

namespace {

using guitest::ControlName;
using guitest::SettleUntil;
using Z = CImportTemplateSize;

using TemplateSheetsTest = guitest::CardWizardScenarioTest;

// One sheet as the user gives it: a row of the paper list, or typed (inches).
struct WizardSheet {
    const char* what;
    const char* listRow;  // nullptr: typed
    const char* width;
    const char* height;
};

const WizardSheet kWizardSheets[] = {
    {"Letter", "Letter", "8.5", "11"},
    {"A4", "A4", nullptr, nullptr},
    {"Tabloid", "Ledger", "11", "17"},
    {"12 x 18 in", nullptr, "12", "18"},
};

// Pages share control ids: the one the page shown holds.
QWidget* ShownControl(QWidget& sheet, unsigned id)
{
    for (QWidget* child : sheet.findChildren<QWidget*>(ControlName(id)))
        if (child->isVisible())
            return child;
    return nullptr;
}

QString SheetText(QWidget& sheet, unsigned id)
{
    auto* edit = qobject_cast<QLineEdit*>(ShownControl(sheet, id));
    return edit ? edit->text() : QString();
}

bool OnMultiUpPage(QWidget& sheet) { return ShownControl(sheet, CImportTemplateMultiUp::kRows) != nullptr; }

bool OnSizePage(QWidget& sheet) { return ShownControl(sheet, Z::kPageFormat) != nullptr; }

TEST_F(TemplateSheetsTest, EverySheetOfMultipleUpSettingsIsTakenAndTakenAgainAfterBackAndNext)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    QStringList offered;
    RunCustomTemplateWizard(
        QStringLiteral("Labels"), QStringLiteral("Sheets_1"),
        [&](QWidget& sheet) {
            guitest::ChooseOnPage(sheet, Z::kPaperOrientation, QStringLiteral("Portrait"));
            guitest::TypeOnPage(sheet, Z::kDesignWidth, QStringLiteral("2.625"));
            guitest::TypeOnPage(sheet, Z::kDesignHeight, QStringLiteral("1"));
            for (const WizardSheet& paper : kWizardSheets) {
                SCOPED_TRACE(paper.what);
                if (paper.listRow) {
                    guitest::ChooseOnPage(sheet, Z::kPaperSize, QString::fromUtf8(paper.listRow));
                } else {
                    guitest::TypeOnPage(sheet, Z::kPaperWidth, QString::fromUtf8(paper.width));
                    guitest::TypeOnPage(sheet, Z::kPaperHeight, QString::fromUtf8(paper.height));
                }
                const QString width = SheetText(sheet, Z::kPaperWidth), height = SheetText(sheet, Z::kPaperHeight);
                if (paper.width) {
                    EXPECT_EQ(width, QString::fromUtf8(paper.width));
                    EXPECT_EQ(height, QString::fromUtf8(paper.height));
                }
                EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
                // Next takes the sheet; Back shows it as it was, and Next takes it again.
                for (int pass = 0; pass < 2; ++pass) {
                    SCOPED_TRACE(pass == 0 ? "first Next" : "Next after Back");
                    EXPECT_TRUE(ClickButton(sheet, QStringLiteral("Next >")));
                    EXPECT_TRUE(SettleUntil([&] { return OnMultiUpPage(sheet); }))
                        << answers.Texts().join("\n").toStdString();
                    EXPECT_TRUE(ClickButton(sheet, QStringLiteral("< Back")));
                    EXPECT_TRUE(SettleUntil([&] { return OnSizePage(sheet); }));
                    EXPECT_EQ(SheetText(sheet, Z::kPaperWidth), width);
                    EXPECT_EQ(SheetText(sheet, Z::kPaperHeight), height);
                }
                EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
                if (answers.Texts().isEmpty())
                    offered << paper.what;
            }
            return false;
        },
        UserFolder() / "Data" / "BusinessCards.csv");
    EXPECT_EQ(offered.size(), static_cast<qsizetype>(std::size(kWizardSheets))) << offered.join(", ").toStdString();
}

TEST_F(TemplateSheetsTest, ASheetBeyondTheCardCutterIsRefusedWithTheCutterNamed)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    QString heightAfter;
    RunCustomTemplateWizard(
        QStringLiteral("Cards"), QStringLiteral("Big_1"),
        [&](QWidget& sheet) {
            guitest::ChooseOnPage(sheet, Z::kPaperOrientation, QStringLiteral("Portrait"));
            guitest::ChooseOnPage(sheet, Z::kPaperSize, QStringLiteral("Letter"));
            guitest::TypeOnPage(sheet, Z::kPaperWidth, QStringLiteral("12"));
            // Longer than the cutter's long range; any other job takes it.
            guitest::TypeOnPage(sheet, Z::kPaperHeight, QStringLiteral("30"));
            // A typed side is checked once the user stops typing.
            SettleUntil([&] { return !answers.Texts().isEmpty(); });
            heightAfter = SheetText(sheet, Z::kPaperHeight);
            return false;
        },
        UserFolder() / "Data" / "BusinessCards.csv");
    const QStringList refusals = answers.Texts().filter(QStringLiteral("(a limit of the card cutter)"));
    ASSERT_FALSE(refusals.isEmpty()) << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(refusals.back().contains(QStringLiteral("30"))) << refusals.back().toStdString();
    EXPECT_NE(heightAfter, QStringLiteral("30")) << "the refused height does not stay";
}

}  // namespace
