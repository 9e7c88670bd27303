// A job the template wizard made from a card cutter's template keeps what
// the user draws on its form: the edit marks the form modified and Save
// writes it, so the reopened job shows it and prints it.

#include <fstream>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The front design of the wizard's template page.
constexpr unsigned kWizardJobFrontForm = 3653;

class WizardJobEditsTest : public guitest::CardWizardScenarioTest {
protected:
    // The cutter's templates file with one template of ten cards on a Letter sheet.
    void WriteCutterTemplate(const char* form)
    {
        std::ofstream out(UserFolder() / "VUV.tpl", std::ios::binary);
        out << "TYPE=5\nNAME='Cards over " << form << "'\nVSIZE=L,1050,600\nPSIZE=P,2550,3300\n"
            << "MULTIUP=R,5,2,0,'" << form << "'\nMARGIN=225,225,150,150\nPITCH=1050,600\nCUTMARKS=P,S,2,2\n";
    }
    // A drag on the design view as the mouse sends it.
    void DragOnView(const QPoint& from, const QPoint& to)
    {
        QWidget* widget = ViewWidget();
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 6; ++i) {
            const QPoint at = from + (to - from) * i / 6;
            QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
            guitest::Settle(10);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        guitest::Settle();
    }
};

TEST_F(WizardJobEditsTest, ABoxDrawnOnTheWizardsFormIsSavedWithIt)
{
    WriteCutterTemplate("VUVLetterTemplate_P_125.dtd");
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunTemplateWizard(QStringLiteral("Voruvod"), QStringLiteral("Cards over VUVLetterTemplate_P_125.dtd"),
                      [](QWidget& sheet) { guitest::TypeOnPage(sheet, kWizardJobFrontForm, QStringLiteral("BusinessCard.dtd")); },
                      {});
    ASSERT_NE(Document(), nullptr) << answers.Texts().join("\n").toStdString();
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    CDravikDoc& doc = *Document();
    const int boxes = doc.ListOf<CFormBox>().GetCount();
    const CFormBox& frame = *doc.ListOf<CFormBox>().GetHead();
    const QRect card = guitest::ViewPixels(*View(), frame.displayRect.left, frame.displayRect.top,
                                           frame.displayRect.right, frame.displayRect.bottom);
    ASSERT_TRUE(PressRibbon(ID_BOXDRAW));
    const QPoint low = card.bottomLeft() + QPoint(card.width() / 6, -card.height() / 6);
    DragOnView(low, low + QPoint(card.width() / 4, -card.height() / 5));
    ASSERT_EQ(doc.ListOf<CFormBox>().GetCount(), boxes + 1) << "the box tool draws a box";
    EXPECT_TRUE(doc.IsModified()) << "the drawn box marks the form modified";
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
