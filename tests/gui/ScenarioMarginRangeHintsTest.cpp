// The wizard's multiple-up page under each margin: a card cutter's
// template shows the range the cutter allows (none for the margin the sheet
// leads with), and its note on the background's cut-mark distance, in the
// unit the page shows; other templates show neither.

#include <fstream>

#include <QAbstractButton>
#include <QLabel>

#include "CardWizardRoute.h"
#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "wizard/CImportTemplateMultiUp.h"
#include "wizard/CImportTemplateSize.h"

namespace {

using guitest::ControlName;
using guitest::SettleUntil;
using HintsPage = CImportTemplateMultiUp;
using HintsSize = CImportTemplateSize;

// Pages share control ids: the one the page shown holds.
QWidget* HintsShownControl(QWidget& sheet, unsigned id)
{
    for (QWidget* child : sheet.findChildren<QWidget*>(ControlName(id)))
        if (child->isVisible())
            return child;
    return nullptr;
}

// What the user reads under left, right, top and bottom, joined by " | ";
// "-" where nothing shows.
std::string HintsUnderMargins(QWidget& sheet)
{
    QStringList hints;
    for (const unsigned id : {HintsPage::kLeftRange, HintsPage::kRightRange, HintsPage::kTopRange, HintsPage::kBottomRange}) {
        auto* label = qobject_cast<QLabel*>(HintsShownControl(sheet, id));
        hints << (label ? label->text() : QStringLiteral("-"));
    }
    return hints.join(" | ").toStdString();
}

// The cutter background note as the user reads it; "-" when it is not shown.
std::string HintsNote(QWidget& sheet)
{
    auto* label = qobject_cast<QLabel*>(HintsShownControl(sheet, HintsPage::kNote));
    return label ? label->text().toStdString() : std::string("-");
}

class MarginRangeHintsTest : public guitest::CardWizardScenarioTest {
protected:
    // The size page's sheet turned, without long edge feed, then Next; true
    // once the multiple-up page shows.
    static bool NextWithSheetTurned(QWidget& sheet, const QString& orientation)
    {
        guitest::ChooseOnPage(sheet, HintsSize::kPaperOrientation, orientation);
        if (auto* box = qobject_cast<QAbstractButton*>(HintsShownControl(sheet, HintsSize::kLongEdgeFeed));
            box && box->isChecked())
            box->click();
        guitest::Settle();
        return ClickButton(sheet, QStringLiteral("Next >"))
               && SettleUntil([&] { return HintsShownControl(sheet, HintsPage::kRows) != nullptr; });
    }
};

TEST_F(MarginRangeHintsTest, ACutterTemplateShowsItsMarginRangesAndNoteInThePagesUnit)
{
    // The cutter's templates file offers the cutter in the wizard.
    std::ofstream(UserFolder() / "VUV.tpl") << "; no built-in cutter templates\n";
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    std::string sideways, sidewaysInInches, upright, note, noteInInches, noteUpright;
    RunCustomTemplateWizard(
        QStringLiteral("Voruvod"), QStringLiteral("Hints_1"),
        [&](QWidget& sheet) {
            guitest::ChooseOnPage(sheet, HintsSize::kUnit, QStringLiteral("Millimeters"));
            if (!NextWithSheetTurned(sheet, QStringLiteral("Landscape")))
                return false;
            sideways = HintsUnderMargins(sheet);
            note = HintsNote(sheet);
            sheet.grab().save(guitest::BuildFile(QStringLiteral("wizard-margin-ranges.png")));
            guitest::ChooseOnPage(sheet, HintsPage::kUnit, QStringLiteral("Inches"));
            sidewaysInInches = HintsUnderMargins(sheet);
            noteInInches = HintsNote(sheet);
            if (!ClickButton(sheet, QStringLiteral("< Back"))
                || !SettleUntil([&] { return HintsShownControl(sheet, HintsSize::kPageFormat) != nullptr; }))
                return false;
            if (NextWithSheetTurned(sheet, QStringLiteral("Portrait"))) {
                upright = HintsUnderMargins(sheet);
                noteUpright = HintsNote(sheet);
            }
            return false;
        },
        UserFolder() / "Data" / "BusinessCards.csv");
    // Fed sideways: the left edge leads, the right trails, top and bottom run across.
    EXPECT_EQ(sideways, " | 0 - 25mm | 0 or 3mm-60mm | 0 or 3mm-60mm") << answers.Texts().join("\n").toStdString();
    // The note names the unit the page took from the size page, and follows its own list.
    EXPECT_NE(note.find("distance in MM of cut-mark"), std::string::npos) << note;
    EXPECT_NE(noteInInches.find("distance in inches of cut-mark"), std::string::npos) << noteInInches;
    EXPECT_EQ(sidewaysInInches, " | 0 - 0.9843\" | 0 or 0.1181\"-2.3622\" | 0 or 0.1181\"-2.3622\"");
    // Upright the top leads and the bottom trails, in the size page's unit again.
    EXPECT_EQ(upright, "0 or 3mm-60mm | 0 or 3mm-60mm |  | 0 - 25mm") << answers.Texts().join("\n").toStdString();
    EXPECT_NE(noteUpright.find("distance in MM of cut-mark"), std::string::npos) << noteUpright;
}

TEST_F(MarginRangeHintsTest, OtherTemplatesShowNoMarginRanges)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    std::string shown, note;
    RunCustomTemplateWizard(
        QStringLiteral("Cards"), QStringLiteral("Hints_1"),
        [&](QWidget& sheet) {
            guitest::ChooseOnPage(sheet, HintsSize::kUnit, QStringLiteral("Millimeters"));
            if (NextWithSheetTurned(sheet, QStringLiteral("Landscape"))) {
                shown = HintsUnderMargins(sheet);
                note = HintsNote(sheet);
            }
            return false;
        },
        UserFolder() / "Data" / "BusinessCards.csv");
    EXPECT_EQ(shown, "- | - | - | -") << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(note, "-") << "only a cutter's templates carry the note";
}

}  // namespace
