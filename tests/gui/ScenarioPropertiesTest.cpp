// Properties a user sets in the window on each kind of object are the same
// after Save and reopening: in the form, in the view and in the PDF made
// from the reopened job.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QImage>
#include <QTest>

#include "TestPaths.h"
#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioProperties.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/DocColorSlots.h"
#include "colours/ui/CFOColorDialog.h"
#include "model/text_condition.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CDataTextCond.h"
#include "conditions/ui/CRuleBasedText.h"
#include "commands/ResolveStyledFont.h"
#include "model/MeasurementValues.h"
#include "model/FontLookup.h"
#include "fonts/ui/CSetFont.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// Red is the lowest byte: 0x0080FF is blue 00, green 80, red FF. PropertiesHex prints the same
// packed order, so orange reads "0080FF" in the expected texts.
constexpr uint32_t kPropertiesOrange = 0x0080FF;  // RGB 255, 128, 0 as the program packs it
constexpr uint32_t kPropertiesTeal = 0x808000;    // RGB 0, 128, 128
constexpr uint32_t kPropertiesPurple = 0x800080;  // RGB 128, 0, 128
constexpr uint32_t kPropertiesNavy = 0x800000;    // RGB 0, 0, 128
// A marker and not a value: the test compares `expected` with it to choose its check, so no
// property may read as this word.
constexpr const char* kPropertiesUnchanged = "unchanged";
// Used with a 50% tint. The form keeps the full colour and the tint apart, so the expected text
// still shows 3CA000.
constexpr uint32_t kPropertiesGreen = 0x3CA000;   // RGB 0, 160, 60

// One property set on one object: how the user sets it and what the form
// holds afterwards (as text, so that a failure names both).
struct PropertiesCase {
    // Names the case in every failure, and darkOf finds a case by this text. Renaming "text bold",
    // "text centred" or the logo's case means changing the name there as well.
    const char* name;
    // Must be the kind that `place` adds, because the object is found again in the list of this
    // kind.
    int kind;
    // Puts the object on the card inside `cell` (dots) before the user acts.
    std::function<void(CDravikDoc&, const RECT& cell)> place;
    // The user's act in the window with the object selected.
    std::function<void()> set;
    // The property of the object as the form holds it.
    std::function<std::string(CDravikDoc&, CObject&)> read;
    // What it holds once set; empty: anything but what it held before;
    // kPropertiesUnchanged: what it held before.
    std::string expected;
    // The object is wider than its cell: the cell to its right stays free.
    bool spreads = false;
};

// An entry of a dialog's combo box chosen as the user picks it.
void PropertiesPick(QWidget& dialog, unsigned id, const QString& text)
{
    // A failed ASSERT ends only this helper. The dialog's handler that called it goes on with its
    // next step.
    auto* combo = guitest::ChildAs<QComboBox>(dialog, guitest::ControlName(id));
    ASSERT_TRUE(combo) << id;
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand for code that listens to it.
    Q_EMIT combo->activated(index);
    guitest::Settle();
}

// Pads to six digits, so navy is "800000" and orange keeps its leading zeros. A CMYK value may
// need eight, as in "CC009933", which the buffer has room for.
std::string PropertiesHex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", value);
    return text;
}

// Gives the colour model, value and tint in one text, such as "rgb 0080FF tint 0". A colour that
// keeps its value but changes model or tint therefore fails as well.
std::string PropertiesSlotColour(CDravikDoc& doc, ColorReference ref)
{
    const bool cmyk = IsDocColorCmyk(doc, ref.slot);
    return (cmyk ? "cmyk " : "rgb ") + PropertiesHex(GetDocColorValue(doc, ref, true)) + " tint "
           + std::to_string(GetDocColorTint(doc, ref.slot));
}

// Judges the first run alone. Bold and italic come from the style of the font its number stands
// for, while underlining is a flag on the run, so the two are looked up in different places.
std::string PropertiesRunStyle(CDravikDoc& doc, const CFormText& text)
{
    if (text.runs.GetSize() == 0)
        return "no runs";
    const FontStyleRequest style = StyleOfFont(doc, text.runs[0].fontNumber);
    return std::string(style.bold ? "bold" : "regular") + (style.italic ? " italic" : "")
           + ((text.runs[0].flags & text_data_record::kUnderlined) ? " underlined" : "");
}

// The name the font table gives the first run's font.
std::string PropertiesRunFontName(CDravikDoc& doc, const CFormText& text)
{
    // The empty check comes first in the condition below, since runs[0] may be read only when
    // there is a run. A name is compared rather than a number, so a font may have another number
    // after reopening.
    FontNameOfNumber font;
    if (text.runs.GetSize() == 0 || !GetFontNameByIndex(doc, text.runs[0].fontNumber, font, false, false))
        return "none";
    return platform::Utf16ToUtf8(font.name);
}

// Holds the user's acts as small steps and the table of cases built from them. The acts let the
// window settle before they return, so a case can read the form straight afterwards.
class PropertiesScenario : public CommandScenarioTest {
protected:
    // A picture imported as the user does it (Import Image, its file named
    // in the file dialog) and, when it follows the pointer, dropped in `cell`.
    void ImportImageInto(const RECT& cell)
    {
        // The picture is made in the fixture's own folder on each call, so the case needs no
        // stored test file.
        const std::filesystem::path file = Root() / "teal-square.png";
        QImage picture(60, 60, QImage::Format_RGB32);
        // The same teal is looked for in the view at the end of the test, so the two must be
        // changed together.
        picture.fill(QColor(0, 128, 128));
        picture.setDotsPerMeterX(11811);  // 300 dots per inch
        picture.setDotsPerMeterY(11811);
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
        // The answer is set up before the command, because the file dialog is opened by the
        // command itself.
        guitest::AnswerFileDialog(file);
        Command(ID_IMPORT_IMAGE);
        CDravikDoc& doc = *Document();
        // The tail of the image list is read below, so an import that added nothing has to stop
        // here.
        ASSERT_GT(doc.ListOf<CFormImage>().GetCount(), 0) << guitest::ShownWindows().toStdString();
        // The same point is given for both corners, which turns one position in dots into a pixel:
        // 40 dots right and 20 down from the cell's corner.
        const QPoint drop = guitest::ViewPixels(*View(), cell.left + 40, cell.top + 20, cell.left + 40, cell.top + 20).center();
        // An image that is still selected follows the pointer. It is moved to the cell first and
        // then dropped there with a click.
        if (View()->selectedObject == doc.ListOf<CFormImage>().GetTail()) {
            QTest::mouseMove(ViewWidget(), drop);
            guitest::Settle();
            QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, drop);
            guitest::Settle();
        }
        PressKey(Qt::Key_Escape);
    }
    // The Barcode Properties dialog of the selected object, `fill` in, then OK.
    void BarcodeDialog(const std::function<void(QWidget&)>& fill)
    {
        // Set by the handler, so that a dialog that never opened is told apart from one that
        // changed nothing.
        bool shown = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGlyphPage::IDD), [&shown, fill](QWidget& dialog) {
            shown = true;
            fill(dialog);
            // OK is pressed here and not in `fill`. When an ASSERT in `fill` fails, only `fill`
            // ends, and the dialog is still closed.
            guitest::ClickOn(dialog, guitest::ControlName(IDOK));
        });
        // The handler has to be registered before this, since the dialog opens and closes while
        // the command runs.
        Command(ID_BARCODE_PROPERTIES);
        EXPECT_TRUE(shown) << guitest::ShownWindows().toStdString();
    }
    // A colour chosen on a colour button, then the button's command (from
    // the context menu, as the ribbon shows no colour buttons).
    void ButtonColour(UINT button, uint32_t colour)
    {
        // The command takes its colour from the button, so the colour is put there first. If that
        // fails, the command is not sent.
        ASSERT_TRUE(Frame().SetRibbonColorButtonColor(button, colour));
        Command(button);
    }
    void Ribbon(UINT id)
    {
        // Stops at a button that cannot be pressed, so the cause is named here and not only as a
        // property that did not change.
        ASSERT_TRUE(PressRibbon(id)) << id;
        guitest::Settle();
    }
    // An entry of a ribbon combo box picked, or typed into an editable one.
    void ChooseInCombo(UINT id, const QString& text)
    {
        QComboBox* combo = Window().RibbonCombo(id);
        ASSERT_TRUE(combo) << id;
        // An editable box is filled through its line: the old text is selected so that typing
        // replaces it, and Return confirms it. Any other box takes the entry by its place in the
        // list.
        if (combo->isEditable() && combo->lineEdit()) {
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), text);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        } else {
            const int index = combo->findText(text);
            // findText gives -1 for a missing entry, for example a face that is not installed. The
            // failure then names the text looked for.
            ASSERT_GE(index, 0) << text.toStdString();
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        }
        guitest::Settle();
    }
    // A command as a menu item sends it.
    void Command(UINT id)
    {
        CMainFrame& frame = Frame();
        // Runs as a user action of the host, so the program handles the command as if it came from
        // the window. Settling afterwards lets the effects arrive.
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, id, 0); });
        guitest::Settle();
    }

    // A click on the object, as the user selects it: inside it, else on its
    // left edge (an empty box or circle is taken by its outline).
    bool SelectByClick(const guitest::PlacedObject& placed, CObject& object)
    {
        // The place is read from the object at the time of the click and not from its cell, since
        // a text or symbol has a size of its own.
        const RECT r = guitest::ObjectRectDots(placed, object);
        const QRect pixels = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
        // The second point lies 2 pixels inside the left edge at half height, which is where a
        // circle's outline touches its rectangle as well as where a box has its side.
        for (const QPoint at : {pixels.center(), QPoint(pixels.left() + 2, pixels.center().y())}) {
            QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
            guitest::Settle();
            // Compares with this very object, so a click that selects a neighbour does not count.
            if (View()->selectedObject == &object)
                return true;
        }
        // Kept for the failure: the picture shows what lay under the clicks.
        GrabView().save(guitest::BuildFile(QStringLiteral("scenario-properties-unselected.png")));
        return false;
    }

    // The order matters. The filled box must stay first, as the test looks at placed[0] for it.
    // Cases using one colour button must alternate colours, and fills at full strength must come
    // before the one at 50%.
    std::vector<PropertiesCase> Cases()
    {
        using namespace guitest;
        return {
            {"box filled orange", KindBox, PlaceBox, [this] { ButtonColour(ID_COLORFILL, kPropertiesOrange); },
             [](CDravikDoc& d, CObject& o) {
                 // The flag is read together with the colour, so a box that stores orange but is
                 // left unfilled does not pass.
                 auto& box = static_cast<CFormBox&>(o);
                 return std::string(box.filled ? "filled " : "empty ") + PropertiesSlotColour(d, box.fillColour);
             },
             "filled rgb " + PropertiesHex(kPropertiesOrange) + " tint 0"},
            {"box border teal", KindBox, PlaceBox, [this] { ButtonColour(ID_BORDER_COLOR, kPropertiesTeal); },
             [](CDravikDoc& d, CObject& o) { return PropertiesSlotColour(d, static_cast<CFormBox&>(o).lineColour); },
             "rgb " + PropertiesHex(kPropertiesTeal) + " tint 0"},
            // A second press of a button with its colour unchanged takes the
            // colour off again: each object gets a colour of its own.
            {"circle filled purple", KindCircle, PlaceCircle, [this] { ButtonColour(ID_COLORFILL, kPropertiesPurple); },
             [](CDravikDoc& d, CObject& o) {
                 // Purple stands between two orange fills, so the fill button never gets the
                 // colour it already has.
                 auto& circle = static_cast<CFormCircle&>(o);
                 return std::string(circle.filled ? "filled " : "empty ") + PropertiesSlotColour(d, circle.fillColour);
             },
             "filled rgb " + PropertiesHex(kPropertiesPurple) + " tint 0"},
            {"line navy", KindLine, PlaceLine, [this] { ButtonColour(ID_BORDER_COLOR, kPropertiesNavy); },
             [](CDravikDoc& d, CObject& o) { return PropertiesSlotColour(d, static_cast<CFormLine&>(o).colour); },
             "rgb " + PropertiesHex(kPropertiesNavy) + " tint 0"},
            {"path filled orange", KindPath, PlacePath, [this] { ButtonColour(ID_COLORFILL, kPropertiesOrange); },
             [](CDravikDoc& d, CObject& o) {
                 // Takes the fill command a third time, now for a closed path. Its flag is read
                 // with its colour as for the box.
                 auto& path = static_cast<CFormPath&>(o);
                 return std::string(path.filled ? "filled " : "empty ") + PropertiesSlotColour(d, path.fillColour);
             },
             "filled rgb " + PropertiesHex(kPropertiesOrange) + " tint 0"},
            {"path pen teal", KindPath, PlacePath, [this] { ButtonColour(ID_BORDER_COLOR, kPropertiesTeal); },
             [](CDravikDoc& d, CObject& o) { return PropertiesSlotColour(d, static_cast<CFormPath&>(o).penColour); },
             "rgb " + PropertiesHex(kPropertiesTeal) + " tint 0"},
            // The percentage chosen stays for the fills that follow.
            {"box filled green at 50%", KindBox, PlaceBox,
             [this] {
                 // The button gets the colour first; the command below then applies it at a
                 // percentage. Its id is counted from ID_COLORFILL_5TH_0, and the second after it
                 // gives the tint of 50 expected here.
                 ASSERT_TRUE(Frame().SetRibbonColorButtonColor(ID_COLORFILL, kPropertiesGreen));
                 Command(ID_COLORFILL_5TH_0 + 2);
             },
             [](CDravikDoc& d, CObject& o) { return PropertiesSlotColour(d, static_cast<CFormBox&>(o).fillColour); },
             "rgb " + PropertiesHex(kPropertiesGreen) + " tint 50"},
            {"box filled in CMYK from the colour dialog", KindBox, PlaceBox,
             [this] {
                 // Registered before the command that opens the dialog. The handler captures
                 // nothing, so it does not depend on this lambda's variables.
                 guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFOColorDialog::IDD), [](QWidget& dialog) {
                     guitest::ClickOn(dialog, guitest::ControlName(CFOColorDialog::kCmykCheck));
                     // The form holds these percentages as 0..255 with cyan in the highest byte:
                     // 80% is 204 or CC, 0% is 00, 60% is 153 or 99 and 20% is 51 or 33.
                     guitest::TypeInto(dialog, guitest::ControlName(CFOColorDialog::kCyan), "80");
                     guitest::TypeInto(dialog, guitest::ControlName(CFOColorDialog::kMagenta), "0");
                     guitest::TypeInto(dialog, guitest::ControlName(CFOColorDialog::kYellow), "60");
                     guitest::TypeInto(dialog, guitest::ControlName(CFOColorDialog::kBlack), "20");
                     guitest::ClickOn(dialog, guitest::ControlName(IDOK));
                 });
                 Command(ID_COLORFILL_5TH_OTHER);
             },
             [](CDravikDoc& d, CObject& o) { return PropertiesSlotColour(d, static_cast<CFormBox&>(o).fillColour); },
             "cmyk CC009933 tint 0"},  // percentages as 0..255
            {"box narrower from the Width box", KindBox, PlaceBox,
             [this] {
                 // Typed into the ribbon's own field and confirmed with Return, so the entry goes
                 // the way of a user's and not straight into the model.
                 QLineEdit* width = Window().RibbonEdit(ID_FORMAT_WIDTH);
                 ASSERT_TRUE(width);
                 width->selectAll();
                 QTest::keyClicks(width, "0.5");
                 QTest::keyClick(width, Qt::Key_Return);
                 guitest::Settle();
             },
             [](CDravikDoc& d, CObject& o) {
                 // Read in dots, so that only the real width counts and not the unit it was
                 // entered in. It has to differ from the width PlaceBox gave.
                 return std::to_string(ResolveValueUnitDots(d, static_cast<CFormBox&>(o).width));
             },
             ""},
            {"box moved right", KindBox, PlaceBox, [this] { PressKey(Qt::Key_Right); },
             [](CDravikDoc& d, CObject& o) {
                 // Both coordinates are read, so reopening must bring back y as well as the x that
                 // the key changed.
                 const auto& box = static_cast<CFormBox&>(o);
                 return std::to_string(ResolveValueUnitDots(d, box.x)) + ","
                        + std::to_string(ResolveValueUnitDots(d, box.y));
             },
             ""},
            {"box corners rounded", KindBox, PlaceBox, [this] { Command(ID_CORNER_LARGE); },
             [](CDravikDoc&, CObject& o) {
                 // Says which corners are rounded and by how much, as both must come back after
                 // reopening.
                 const auto& box = static_cast<CFormBox&>(o);
                 return "corners " + std::to_string(box.cornerMask) + " radius " + std::to_string(box.radius);
             },
             ""},
            {"box border dotted and thick", KindBox, PlaceBox,
             [this] {
                 // Two commands act on the same selected box. Style and width are read as one
                 // text, so both are compared again after reopening.
                 Command(ID_BORDER_DOTTED);
                 Command(ID_BORDERTHICKNESS_8);
             },
             [](CDravikDoc&, CObject& o) {
                 const auto& box = static_cast<CFormBox&>(o);
                 return "style " + std::to_string(box.lineStyle) + " width " + std::to_string(box.borderWidth);
             },
             ""},
            {"line dotted and thin", KindLine, PlaceLine,
             [this] {
                 // PlaceLine starts the line at a width of 12, which is what the reading before
                 // these commands shows.
                 Command(ID_BORDER_DOTTED);
                 Command(ID_BORDERTHICKNESS_2);
             },
             [](CDravikDoc&, CObject& o) {
                 const auto& line = static_cast<CFormLine&>(o);
                 return "style " + std::to_string(line.lineStyle) + " width " + std::to_string(line.width);
             },
             ""},
            {"text bold", KindText, PlaceText, [this] { Ribbon(ID_BOLD); },
             [](CDravikDoc& d, CObject& o) { return PropertiesRunStyle(d, static_cast<CFormText&>(o)); }, "bold"},
            {"text italic", KindText, PlaceText, [this] { Ribbon(ID_ITALIC); },
             [](CDravikDoc& d, CObject& o) { return PropertiesRunStyle(d, static_cast<CFormText&>(o)); },
             "regular italic"},
            {"text underlined", KindText, PlaceText, [this] { Ribbon(ID_UNDERLINE); },
             [](CDravikDoc& d, CObject& o) { return PropertiesRunStyle(d, static_cast<CFormText&>(o)); },
             "regular underlined"},
            {"text in another face", KindText, PlaceText, [this] { ChooseInCombo(ID_SELECT_FONT, "Liberation Serif"); },
             [](CDravikDoc& d, CObject& o) { return PropertiesRunFontName(d, static_cast<CFormText&>(o)); }, ""},
            {"text at 18 points", KindText, PlaceText, [this] { ChooseInCombo(ID_SELECT_FONT_SIZE, "18"); },
             [](CDravikDoc& d, CObject& o) {
                 // Sizes are held in hundredths of a point, so the 18 typed into the combo box is
                 // read back as 1800.
                 const auto& text = static_cast<CFormText&>(o);
                 return std::to_string(StyleOfFont(d, text.runs[0].fontNumber).pointSize);
             },
             "1800"},
            {"text spacing doubled", KindText, PlaceText, [this] { Command(ID_TOOLBAR_LINESPACING_2); },
             [](CDravikDoc& d, CObject& o) {
                 // Read as a resolved number. No fixed value is expected, only one that differs
                 // from the spacing of a new text.
                 return std::to_string(ResolveValueUnit(d, static_cast<CFormText&>(o).lineSpacing));
             },
             ""},
            {"text centred", KindText, PlaceText, [this] { Ribbon(ID_ALIGN_CENTER); },
             [](CDravikDoc&, CObject& o) { return std::to_string(static_cast<CFormText&>(o).alignment); }, "2"},
            {"text turned", KindText, PlaceText, [this] { Command(ID_ROTATE_90); },
             [](CDravikDoc& d, CObject& o) {
                 // Direction, font orientation and font name are read together, so the whole state
                 // after the turn has to survive reopening and not one part of it.
                 const auto& text = static_cast<CFormText&>(o);
                 return "direction " + std::to_string(text.direction) + " orientation "
                        + std::to_string(text.fontOrientation) + " font " + PropertiesRunFontName(d, text);
             },
             ""},
            // An OMR field keeps its cells: the arrow keys do not move it.
            {"OMR field under an arrow key", KindOmr, PlaceOmr, [this] { PressKey(Qt::Key_Right); },
             [](CDravikDoc& d, CObject& o) {
                 // Reads the stored position and also the rectangles worked out from it, so a
                 // field whose cells or display moved on their own would be noticed.
                 const auto& field = static_cast<CFormOMR&>(o);
                 return std::to_string(ResolveValueUnitDots(d, field.x)) + "," + std::to_string(ResolveValueUnitDots(d, field.y))
                        + " at " + std::to_string(field.fieldRect.left) + "," + std::to_string(field.fieldRect.top)
                        + " shown " + std::to_string(field.displayRect.left);
             },
             kPropertiesUnchanged},
            {"image moved down", KindImage, [this](CDravikDoc&, const RECT& cell) { ImportImageInto(cell); },
             [this] { PressKey(Qt::Key_Down); },
             [](CDravikDoc& d, CObject& o) {
                 // The image's name is part of the reading, so reopening must bring back the same
                 // picture and not only one at the same place and size.
                 const auto& image = static_cast<CFormImage&>(o);
                 return platform::Utf16ToUtf8(image.imageName) + " at "
                        + std::to_string(ResolveValueUnitDots(d, image.xPos)) + ","
                        + std::to_string(ResolveValueUnitDots(d, image.yPos)) + " size "
                        + std::to_string(image.objectRect.right - image.objectRect.left) + "x"
                        + std::to_string(image.objectRect.bottom - image.objectRect.top);
             },
             ""},
            {"data box bold", KindDataBox, PlaceDataBox, [this] { Ribbon(ID_BOLD); },
             [](CDravikDoc& d, CObject& o) { return PropertiesRunStyle(d, static_cast<CFormText&>(o)); }, "bold"},
            // A rule built in the rule dialog: If NAME = 'Mary', the box shows the name.
            {"data box with a rule", KindDataBox, PlaceDataBox,
             [this] {
                 // The rule dialog opens two more dialogs, one after the other. Each handler is
                 // registered just before the click that opens its dialog.
                 bool shown = false;
                 guitest::WhenShown(QStringLiteral("dialog-%1").arg(CRuleBasedText::IDD), [&shown](QWidget& rules) {
                     shown = true;
                     guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataAddCond::kTemplateConditions),
                                        [](QWidget& condition) {
                                            // Builds the condition from left to right: the field,
                                            // the equal sign, then the value. The reading below
                                            // gives the same three parts in the same order.
                                            PropertiesPick(condition, CDataAddCond::kOperandList, "NAME");
                                            guitest::ClickOn(condition, guitest::ControlName(CDataAddCond::kEqualButton));
                                            guitest::TypeInto(condition, guitest::ControlName(CDataAddCond::kValueBox), "Mary");
                                            guitest::ClickOn(condition, guitest::ControlName(IDOK));
                                        });
                     guitest::ClickOn(rules, guitest::ControlName(CRuleBasedText::kAddButton));
                     // Registered only after the condition dialog has been dealt with, as this one
                     // belongs to the Text Formatting button pressed next.
                     guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataTextCond::IDD), [](QWidget& text) {
                         PropertiesPick(text, CDataTextCond::kFieldList, "NAME");
                         guitest::ClickOn(text, guitest::ControlName(IDOK));
                     });
                     guitest::ClickOn(rules, guitest::ControlName(CRuleBasedText::kTextFormattingButton));
                     // Pressed last, when the rule has both its condition and its text.
                     guitest::ClickOn(rules, guitest::ControlName(IDOK));
                 });
                 Command(ID_CONDITIONALTEXT_EDIT);
                 // Checked after the command, because a dialog that did not open would otherwise
                 // show only as a missing rule.
                 EXPECT_TRUE(shown) << guitest::ShownWindows().toStdString();
             },
             [](CDravikDoc&, CObject& o) {
                 const auto& box = static_cast<CFormDataBox&>(o);
                 // A new data box has no rules, so this is the reading before the act, and it
                 // keeps textConditions[0] from being read in an empty list.
                 if (box.textConditions.GetSize() == 0)
                     return std::string("no rules");
                 const text_condition& rule = box.textConditions[0];
                 // The number of actions is included, so a rule that keeps its condition but loses
                 // the text it shows is noticed.
                 return "rules " + std::to_string(box.textConditions.GetSize()) + " first "
                        + platform::Utf16ToUtf8(rule.Operand1()) + " " + platform::Utf16ToUtf8(rule.OperatorText())
                        + " " + platform::Utf16ToUtf8(rule.Operand2()) + " actions "
                        + std::to_string(rule.children.Count());
             },
             ""},
            {"data box QR Code error correction", KindDataBox, PlaceQrDataBox,
             [this] {
                 BarcodeDialog([](QWidget& dialog) {
                     auto* level = guitest::ChildAs<QComboBox>(dialog, guitest::ControlName(CDataGlyphPage::kQrErrorCorrection));
                     ASSERT_TRUE(level);
                     // Focus comes first so that the key reaches the combo box. A choice by key
                     // makes the box send its own signals, so none is sent by hand.
                     level->setFocus();
                     QTest::keyClick(level, Qt::Key_End);  // "Highest"
                     guitest::Settle();
                 });
             },
             [](CDravikDoc&, CObject& o) {
                 // PlaceQrDataBox has already set qrCode to 1, so the act must change the level
                 // alone. The last entry in the list is level 3.
                 const auto& box = static_cast<CFormText&>(o);
                 return "qr " + std::to_string(box.qrCode) + " error correction "
                        + std::to_string(box.qrErrorCorrection);
             },
             "qr 1 error correction 3"},
            // The fourth size is the first oblong one.
            {"data box DataMatrix made oblong at 200%", KindDataBox, PlaceDataMatrixDataBox,
             [this] {
                 BarcodeDialog([](QWidget& dialog) {
                     auto* size = guitest::ChildAs<QComboBox>(dialog, guitest::ControlName(CDataGlyphPage::kDataMatrixSize));
                     ASSERT_TRUE(size);
                     size->setFocus();
                     // Home gives a known start whatever is chosen at the time. Three steps down
                     // from entry 0 lead to entry 3, the size expected below.
                     QTest::keyClick(size, Qt::Key_Home);
                     for (int i = 0; i < 3; ++i)
                         QTest::keyClick(size, Qt::Key_Down);
                     guitest::Settle();
                     // Typed after the size has settled, so that anything the choice of size does
                     // in the dialog is over by then.
                     guitest::TypeInto(dialog, guitest::ControlName(CDataGlyphPage::kDataMatrixScale), "200");
                 });
             },
             [](CDravikDoc&, CObject& o) {
                 // The box was placed with its square flag at 1, so the 0 expected here comes from
                 // choosing an oblong size.
                 const auto& box = static_cast<CFormText&>(o);
                 return "datamatrix " + std::to_string(box.dataMatrix) + " size " + std::to_string(box.dataMatrixSize)
                        + " square " + std::to_string(box.dataMatrixSquare) + " scale "
                        + std::to_string(box.dataMatrixScale);
             },
             "datamatrix 1 size 3 square 0 scale 200"},
            {"data box PDF417 rows, columns and error level", KindDataBox, PlacePdf417DataBox,
             [this] {
                 BarcodeDialog([](QWidget& dialog) {
                     // The three values differ from one another, so a mix-up of level, rows and
                     // columns would show in the reading.
                     guitest::TypeInto(dialog, guitest::ControlName(CDataGlyphPage::kPdfErrorLevel), "4");
                     guitest::TypeInto(dialog, guitest::ControlName(CDataGlyphPage::kPdfRows), "12");
                     guitest::TypeInto(dialog, guitest::ControlName(CDataGlyphPage::kPdfColumns), "3");
                 });
             },
             [](CDravikDoc&, CObject& o) {
                 // The form holds these three as text, in texts[0] to texts[2], so they are
                 // compared as typed.
                 const auto& box = static_cast<CFormText&>(o);
                 return "pdf417 " + std::to_string(box.pdf417) + " level " + platform::Utf16ToUtf8(box.texts[0])
                        + " rows " + platform::Utf16ToUtf8(box.texts[1]) + " columns "
                        + platform::Utf16ToUtf8(box.texts[2]);
             },
             "pdf417 1 level 4 rows 12 columns 3", true},
            // A logo keeps its place and its slot: the arrow keys leave it.
            {"logo under an arrow key", KindLogo, PlaceLogo, [this] { PressKey(Qt::Key_Right); },
             [](CDravikDoc& d, CObject& o) {
                 // The name is read along with place and size, so a logo that comes back under
                 // another name fails too.
                 const auto& logo = static_cast<CFormLogo&>(o);
                 return platform::Utf16ToUtf8(logo.logoName) + " at " + std::to_string(ResolveValueUnitDots(d, logo.xPos))
                        + "," + std::to_string(ResolveValueUnitDots(d, logo.yPos)) + " size "
                        + std::to_string(logo.objectRect.right - logo.objectRect.left) + "x"
                        + std::to_string(logo.objectRect.bottom - logo.objectRect.top);
             },
             kPropertiesUnchanged},
        };
    }
};

// All objects are placed first, then each is selected, changed and read. After Save and reopening,
// the same readings are taken and compared with those noted before. Only then are the view and the
// PDF of the reopened job looked at.
TEST_F(PropertiesScenario, PropertiesSetInTheWindowAreKeptThroughSaveAndReopening)
{
    recordCount_ = 20;
    {
        // Answers "No" to the question about the drawing area and names no answer for other
        // messages. It applies only while the job is opened and the card emptied.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        // The user clears the card.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        // An empty card matters later: a click can meet only the objects placed here, and the dark
        // pixels counted in a cell belong to its own object.
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    // Belongs to the first run of the program and must not be used after CloseProgram; `reopened`
    // takes its place.
    CDravikDoc& doc = *Document();
    // Built once and used for both runs. That works because the readings take the document as a
    // parameter and the acts ask the fixture for the window when they are called.
    const std::vector<PropertiesCase> cases = Cases();
    std::vector<guitest::PlacedObject> placed;
    // The first picture imported makes the user folder's image folder.
    guitest::MessageBoxAnswers placing(
        [](const QString& text) { return text.contains("Should this folder be created") ? QString("Yes") : QString(); });
    // One cell each; an object wider than its cell starts a row and keeps
    // the cell to its right free.
    constexpr int kColumns = 5;
    // One cell to the right is kept free for each object wider than its own cell.
    constexpr int kSpread = 1;
    std::vector<int> slots;
    // The slot runs ahead of the case number once a cell is kept free. PDF417 is case 27 in slot
    // 27 and keeps 28 free, so the logo, case 28, goes to slot 29.
    for (size_t i = 0, slot = 0; i < cases.size(); ++i, ++slot) {
        // In the last column there is no cell to the right, so a spreading object moves to the
        // next row: slot 4 becomes 5. Slot 27 is in column 2 and stays.
        if (cases[i].spreads && slot % kColumns >= kColumns - kSpread)
            slot += kColumns - slot % kColumns;
        slots.push_back(static_cast<int>(slot));
        if (cases[i].spreads)
            slot += kSpread;
    }
    // Counts the kept cells too, including one after the last case. Here it is 29 + 1 = 30, which
    // gives six rows of 86 dots.
    const int cells = slots.back() + 1 + (cases.back().spreads ? kSpread : 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        const RECT cell = guitest::CardCell(slots[i], cells);
        // Keeps the order of `cases`, so placed[i], slots[i] and asSet[i] all speak of the same
        // case.
        placed.push_back(guitest::PlaceObject(doc, cases[i].kind, cell, cases[i].place));
    }
    // The objects went into the document without a command, so the view is told to draw itself
    // again before anything is clicked.
    View()->InvalidateRect(nullptr);
    guitest::Settle(100);
    // Collects any message shown while the properties are set. None is expected, and the check at
    // the end of each case prints the texts.
    guitest::MessageBoxAnswers setting;
    // What the form held right after each act, kept as text because the objects themselves do not
    // outlive the first run.
    std::vector<std::string> asSet(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const PropertiesCase& c = cases[i];
        CObject* object = guitest::PlacedAt(doc, placed[i]);
        ASSERT_TRUE(object) << c.name;
        ASSERT_TRUE(SelectByClick(placed[i], *object)) << c.name;
        // Read after selecting, so that the difference to `now` comes from the act alone.
        const std::string before = c.read(doc, *object);
        c.set();
        // A dialog may put another object in its place: the case is read from what is there.
        object = guitest::PlacedAt(doc, placed[i]);
        ASSERT_TRUE(object) << c.name << " is gone once set";
        const std::string now = c.read(doc, *object);
        // Three kinds of check: "box moved right" only has to differ, the OMR field has to stay as
        // it was, and "text centred" has to read exactly "2".
        if (c.expected.empty())
            EXPECT_NE(now, before) << c.name << " as set";
        else if (c.expected == kPropertiesUnchanged)
            EXPECT_EQ(now, before) << c.name << " as set";
        else
            EXPECT_EQ(now, c.expected) << c.name << " as set";
        // Noted even when the check above failed, so the comparison after reopening tells a value
        // that was set wrongly from one that was lost in the file.
        asSet[i] = now;
        EXPECT_TRUE(setting.Texts().isEmpty()) << c.name << ": " << setting.Texts().join("\n").toStdString();
    }
    {
        guitest::MessageBoxAnswers answers;
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        guitest::Settle(100);
        // The objects went through the save's copies: nothing selected points at the old ones.
        EXPECT_EQ(View()->selectedObject, nullptr);
        // Placing the objects marked the document as changed, so a clear flag here shows that Save
        // went through. Otherwise the messages shown are printed.
        EXPECT_FALSE(doc.IsModified()) << answers.Texts().join("\n").toStdString();
    }
    // Ends the first run, so that what is read next comes from the saved file and not from memory.
    CloseProgram();

    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& reopened = *Document();
    for (size_t i = 0; i < cases.size(); ++i) {
        const PropertiesCase& c = cases[i];
        // Found by kind and index again, so saving must keep the order within each kind's list as
        // well as the objects.
        CObject* object = guitest::PlacedAt(reopened, placed[i]);
        ASSERT_TRUE(object) << c.name << " is not there after reopening";
        // Compared with the reading taken before Save and not with `expected`, so cases without a
        // fixed value are checked just as strictly.
        EXPECT_EQ(c.read(reopened, *object), asSet[i]) << c.name << " after reopening";
    }

    // The view: the filled box's inside shows orange, the bold text's strokes are wide.
    const QImage shown = GrabView();
    // Saved ahead of the checks, so the picture is there to look at when one of them fails.
    shown.save(guitest::BuildFile(QStringLiteral("scenario-properties-view.png")));
    const RECT box = guitest::ObjectRectDots(placed[0], *guitest::PlacedAt(reopened, placed[0]));
    const QRect boxPixels = guitest::ViewPixels(*View(), box.left, box.top, box.right, box.bottom);
    // The area is drawn in by 6 pixels on each side to leave out the border. A share of 0.8 allows
    // for blended edges but not for an empty box.
    EXPECT_GT(guitest::ColourShare(shown, boxPixels.adjusted(6, 6, -6, -6), QColor(255, 128, 0)), 0.8)
        << "the filled box's inside in the view";

    // The bold text's strokes are wider than the same text's in the regular face.
    const auto darkOf = [&](const char* name) {
        // Looks the case up by name and counts the dark pixels within its object's rectangle. An
        // unknown name gives 0, which the checks below report as a failure.
        for (size_t i = 0; i < cases.size(); ++i)
            if (std::string(cases[i].name) == name) {
                const RECT r = guitest::ObjectRectDots(placed[i], *guitest::PlacedAt(reopened, placed[i]));
                return guitest::DarkPixels(shown, guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom));
            }
        return 0;
    };
    // The imported picture shows where it was put.
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i].kind == KindImage) {
            // Takes the rectangle of the reopened image, so the picture has to be drawn where the
            // form now says it is.
            const RECT r = guitest::ObjectRectDots(placed[i], *guitest::PlacedAt(reopened, placed[i]));
            const QRect pixels = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
            // Two pixels are left out on each side, since the picture's edge may blend with the
            // card around it.
            EXPECT_GT(guitest::ColourShare(shown, pixels.adjusted(2, 2, -2, -2), QColor(0, 128, 128)), 0.8)
                << cases[i].name << " in the view";
        }
    // The logo's bar shows where it was put.
    const int logoDark = darkOf("logo under an arrow key");
    EXPECT_GT(logoDark, 0) << "the logo in the view";
    // The centred text serves as the regular one: it has the same word, and the act on it changed
    // the alignment and not the face.
    const int regular = darkOf("text centred");
    EXPECT_GT(regular, 0);
    // Bold must have over a fifth more dark pixels: with 100 in the regular text, it needs more
    // than 120.
    EXPECT_GT(darkOf("text bold"), regular * 6 / 5) << "bold as drawn in the view";

    // The PDF of the reopened job: the fill and the bold face are in it (a
    // logo draws nothing there), and the run records no error. The run's
    // error list, which the window would show, is read here.
    std::string runErrors;
    // Set before the run, which reports through it. The lines are joined into one string, so a
    // failure prints every error and an empty string means none.
    Frame().m_Workspace.RunLogListener = [&runErrors](const CStringArray& lines) {
        for (const CString& line : lines)
            runErrors += platform::Utf16ToUtf8(line) + "\n";
    };
    // The PDF is made with the saved settings and no dialog. Success is judged by the error list
    // and the file, not by the returned number.
    Host().RunUserAction([&] { CreatePDFWithSavedSettings(*View()); });
    EXPECT_EQ(runErrors, "") << "the run recorded errors";
    const std::filesystem::path pdf = platform::ToOsPath(Frame().m_Workspace.LastPDFPath);
    // Stops here when no file was made, as the checks that follow all read it. An empty path does
    // not exist either.
    ASSERT_TRUE(std::filesystem::exists(pdf)) << answers.Texts().join("\n").toStdString();
    const std::string content = guitest::UncompressedPdf(pdf, testpaths::BuildDir() + "/scenario-properties.qdf.pdf");
    // Capital letters are the stroke operators and small ones the fill, so the orange has to be a
    // fill and the teal a border.
    EXPECT_TRUE(guitest::SetsColour(content, "rg", {255, 128, 0})) << "orange fill in the PDF";
    EXPECT_TRUE(guitest::SetsColour(content, "RG", {0, 128, 128})) << "teal border in the PDF";
    // The dialog's 80, 0, 60 and 20 percent as 0..255, which the stream holds as about 0.8, 0, 0.6
    // and 0.2.
    EXPECT_TRUE(guitest::SetsColour(content, "k", {204, 0, 153, 51})) << "CMYK fill in the PDF";
    EXPECT_TRUE(guitest::PdfFontNames(pdf).contains("Bold")) << guitest::PdfFontNames(pdf).toStdString();
    // The data boxes print their card's record, never their field reference.
    const QString text = guitest::PdfFirstPageText(pdf);
    // Two different names must be there, which shows that the cards of the first page are filled
    // from more than one record.
    EXPECT_TRUE(text.contains("Ada Abbott") && text.contains("Bruno Abbott")) << text.toStdString();
    // PlaceDataBox writes its field as "$$NAME.", so these signs on the page would mean a
    // reference printed as it stands.
    EXPECT_FALSE(text.contains("$$")) << text.toStdString();
    ExpectSavedDocumentReopensAsMade();
}

// A graph is never drawn; the face the Exchange Font dialog gives it is
// kept through Save and reopening.
TEST_F(PropertiesScenario, AGraphsFaceExchangedInTheWindowIsKeptThroughSaveAndReopening)
{
    recordCount_ = 20;
    {
        // Same answer as in the first test, for the time of opening the job and emptying the card.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    CDravikDoc& doc = *Document();
    // Cell 6 of 10 is the second one in the lower of two rows, from 237, 305 to 429, 565. Its 192
    // by 260 dots give the graph more room than a cell of the first test.
    const guitest::PlacedObject placed = guitest::PlaceObject(doc, KindDDGraph, guitest::CardCell(6, 10), guitest::PlaceGraph);
    View()->InvalidateRect(nullptr);
    guitest::Settle(100);
    // Reads the name behind the graph's font number, as the exchange may give it another number.
    // "none" stands for a number without a name.
    const auto face = [](CDravikDoc& d, CObject& o) {
        FontNameOfNumber font;
        return GetFontNameByIndex(d, static_cast<CFormDDGraph&>(o).fontNumber, font, false, false)
                   ? platform::Utf16ToUtf8(font.name)
                   : std::string("none");
    };
    CObject* graph = guitest::PlacedAt(doc, placed);
    ASSERT_TRUE(graph);
    // The graph is not drawn, yet it can be selected by a click within its rectangle like any
    // other object.
    ASSERT_TRUE(SelectByClick(placed, *graph));
    const std::string before = face(doc, *graph);
    {
        // The exchange ends with its count of changed references.
        guitest::MessageBoxAnswers report;
        // Set in the handler and checked after the command, as in BarcodeDialog.
        bool shown = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CSetFont::IDD), [&shown](QWidget& dialog) {
            shown = true;
            auto* faces = guitest::ChildAs<QListWidget>(dialog, guitest::ControlName(CSetFont::kFontList));
            ASSERT_TRUE(faces);
            // An exact match keeps out longer entries that only begin with the same words.
            const auto found = faces->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << "Liberation Serif is offered";
            // Brings the entry into the visible part of the list first. The rectangle of an entry
            // scrolled out of sight lies outside the viewport, and the click would miss it.
            faces->scrollToItem(found.front());
            // The click goes to the viewport, because that widget receives a list's mouse events
            // and visualItemRect gives its coordinates.
            QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualItemRect(found.front()).center());
            guitest::Settle();
            guitest::ClickOn(dialog, guitest::ControlName(IDOK));
        });
        Command(ID_REPLACE_FONTS);
        ASSERT_TRUE(shown) << guitest::ShownWindows().toStdString();
        // The exact wording of the program, plural included. The count is 1 because the graph is
        // the object whose font is exchanged.
        EXPECT_EQ(report.Texts().join(" | ").toStdString(), "Changed 1 font references");
    }
    // Looked up again after the exchange, so the reading does not depend on the earlier pointer.
    graph = guitest::PlacedAt(doc, placed);
    ASSERT_TRUE(graph);
    const std::string exchanged = face(doc, *graph);
    EXPECT_NE(exchanged, before);
    // The font table spells the face without a space, unlike the entry picked in the dialog's
    // list.
    EXPECT_NE(exchanged.find("LiberationSerif"), std::string::npos) << exchanged;
    {
        guitest::MessageBoxAnswers answers;
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        guitest::Settle(100);
        // Confirms that Save took the change, so the reopened job can be compared with it.
        EXPECT_FALSE(doc.IsModified()) << answers.Texts().join("\n").toStdString();
    }
    CloseProgram();

    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CObject* reopened = guitest::PlacedAt(*Document(), placed);
    ASSERT_TRUE(reopened) << "the graph is there after reopening";
    // The whole name as read before Save, and not only the part with the face, has to come back.
    EXPECT_EQ(face(*Document(), *reopened), exchanged);
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
