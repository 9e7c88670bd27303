// A job made in the wizard from a card cutter's template: when the cutter
// form's cut mark leaves no room at the sheet's feed edge, the sheet prints
// without the crop marks of that edge; a form that leaves room keeps them.

#include <cmath>
#include <fstream>
#include <set>

#include <QAbstractButton>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "PdfPageContent.h"
#include "ScenarioCommands.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"

namespace {

using guitest::WizardRun;
using CropMarkRoomTest = guitest::CardWizardScenarioTest;

// Ten cards of 3.5 x 2 in on an upright Letter sheet, cut 0.5 in from its
// top and bottom edges, with the cutter form the case names.
void WriteCutterTemplates(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary);
    for (const char* form : {"VUVLetterTemplate_P_125.dtd", "VUVLetterTemplate_P.dtd", "VUVLetterTemplate_P_0.dtd"})
        out << "TYPE=5\nNAME='Cards over " << form << "'\nVSIZE=L,1050,600\nPSIZE=P,2550,3300\n"
            << "MULTIUP=R,5,2,0,'" << form << "'\nMARGIN=225,225,150,150\nPITCH=1050,600\nCUTMARKS=P,S,2,2\n";
}

// The front design and "Show Cut-Mark" of the wizard's template page.
constexpr unsigned kFrontForm = 3653;
constexpr unsigned kShowCutMark = 4058;

// The example's card is the design, and the cutter's cut mark is shown.
void AnswerCutterTemplatePage(QWidget& sheet)
{
    guitest::TypeOnPage(sheet, kFrontForm, QStringLiteral("BusinessCard.dtd"));
    for (auto* box : sheet.findChildren<QAbstractButton*>(guitest::ControlName(kShowCutMark)))
        if (box->isVisible() && !box->isChecked())
            box->click();
    guitest::Settle();
}

struct CropMarkRoomCase {
    const char* name;
    const char* form;
    bool topMarks;  // the marks above the first row print
};

class CropMarkRoomTable : public CropMarkRoomTest, public ::testing::WithParamInterface<CropMarkRoomCase> {};

TEST_P(CropMarkRoomTable, TheFeedEdgesMarksPrintOnlyWhereTheCutMarkLeavesRoom)
{
    const CropMarkRoomCase& c = GetParam();
    WriteCutterTemplates(UserFolder() / "VUV.tpl");
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    const WizardRun run = RunTemplateWizard(QStringLiteral("Voruvod"), QStringLiteral("Cards over %1").arg(c.form),
                                            AnswerCutterTemplatePage, {});
    ASSERT_NE(Document(), nullptr) << answers.Texts().join("\n").toStdString();
    ASSERT_NE(Document()->Job, nullptr);
    EXPECT_EQ(run.pages, QStringList({"Template Input"}));
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
    const std::filesystem::path pdf = Root() / "cutter.pdf";
    ASSERT_TRUE(CreatePdfFromRibbon(pdf)) << answers.Texts().join("\n").toStdString();
    const pdfcontent::PageContent page(pdf, 1);
    // The marks' x positions (points) above the first row's cut, 0.5 in
    // (36 pt) down the sheet, and below the last row's, 0.5 in up its foot.
    std::set<long> above, below;
    for (const pdfcontent::Segment& m : page.Segments()) {
        if (std::abs(m.x1 - m.x2) > 0.01)
            continue;
        if (std::max(m.y1, m.y2) <= 36.01)
            above.insert(std::lround(m.x1));
        if (std::min(m.y1, m.y2) >= 755.99)
            below.insert(std::lround(m.x1));
    }
    // Two columns cut at 0.75, 4.25 and 7.75 in.
    const std::set<long> cuts{54, 306, 558};
    EXPECT_EQ(below, cuts);
    EXPECT_EQ(above, c.topMarks ? cuts : std::set<long>{});
    ExpectSavedDocumentReopensAsMade();
}

INSTANTIATE_TEST_SUITE_P(CutterForms, CropMarkRoomTable,
                         ::testing::Values(CropMarkRoomCase{"RoomForMarks", "VUVLetterTemplate_P_125.dtd", true},
                                           CropMarkRoomCase{"NoRoom", "VUVLetterTemplate_P.dtd", false},
                                           // A cut mark at the very edge leaves no room either.
                                           CropMarkRoomCase{"CutMarkAtTheEdge", "VUVLetterTemplate_P_0.dtd", false}),
                         [](const ::testing::TestParamInfo<CropMarkRoomCase>& info) { return std::string(info.param.name); });

}  // namespace
