// Colours set in the window print as the user set them: texts coloured
// through Font...'s Color, lines, fills and borders through their colour
// commands, each in red, green, blue and a CMYK ink, then Create PDF, and
// the PDF rendered by poppler and by MuPDF is sampled where each object is.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioProperties.h"
#include "app/CMainFrame.h"
#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "fonts/ui/CFormatFont.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "pdf/run/CreatePDF.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// A colour as the user types it into the colour dialog.
struct UserColour {
    const char* name;
    // Decides how parts is read: false takes the first three as red, green and blue from 0 to 255,
    // and the fourth stays zero because the initialiser leaves it out.
    bool cmyk;
    int parts[4];  // red, green, blue; or cyan, magenta, yellow, black in percent
    // The RGB colour that screen and print are compared with. An ink colour goes through
    // CmykBytesToRgb first, so CMYK magenta is passed as the bytes 0, 255, 0, 0.
    QColor Expected() const
    {
        if (!cmyk)
            return QColor(parts[0], parts[1], parts[2]);
        // Adding 50 before the integer division rounds to the nearest byte: 50 percent gives
        // (12750 + 50) / 100 = 128, and 100 percent gives 25550 / 100 = 255.
        const auto byte = [](int percent) { return static_cast<uint8_t>((percent * 255 + 50) / 100); };
        const uint32_t rgb = CmykBytesToRgb(byte(parts[0]), byte(parts[1]), byte(parts[2]), byte(parts[3]));
        // Red is in the lowest byte of the packed value and blue in the third, so the bytes are
        // taken from the low end upwards.
        return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    }
};

// The print cases hold pointers into this array and the final check compares addresses, so the
// entries must outlive the test and differ clearly from one another. Two similar colours would
// make the search for the nearest one ambiguous.
constexpr UserColour kColours[] = {
    {"red", false, {196, 0, 0}},
    {"green", false, {0, 150, 0}},
    {"blue", false, {0, 0, 200}},
    {"CMYK magenta", true, {0, 100, 0, 0}},
};

// The values index the name table in PrintCase::Name, so a new target needs its name at the same
// position there.
enum class Target { Text, Line, Fill, Border };

// One object on the card with the colour it is to get. The object is kept as its placement and
// found again through PlacedAt when needed, not held as a pointer.
struct PrintCase {
    Target target;
    const UserColour* colour;
    guitest::PlacedObject placed;
    std::string Name() const
    {
        static const char* const kTargets[] = {"text", "line", "fill", "border"};
        return std::string(colour->name) + " " + kTargets[static_cast<int>(target)];
    }
};

// Runs a shell command and returns what it wrote to standard output, or an empty string if it
// could not be started. The exit status is not passed on; the test notices a failed reader by the
// picture that doesn't load.
std::string ColoursRun(const std::string& command)
{
    std::string output;
    // pclose as the deleter waits for the command to end, so the picture a reader writes is
    // finished when this function returns. A unique_ptr doesn't call its deleter on null, which
    // covers a failed popen.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    // fread returns 0 at the end of the output or on an error, and either ends the loop. The bytes
    // have no terminator, hence the append with a length.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    return output;
}

// Straight-line distance in RGB, from 0 for equal colours to 442 between black and white. Red
// (196, 0, 0) against white differs by 59, 255 and 255, which gives 365.
int ColourDistance(const QColor& a, const QColor& b)
{
    const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return static_cast<int>(std::lround(std::sqrt(double(dr * dr + dg * dg + db * db))));
}

// The pixel of `area` farthest from white: the ink of a thin stroke, not
// its smoothed edge.
QColor InkOf(const QImage& image, const QRect& area)
{
    QColor ink(Qt::white);
    // With a strict comparison from zero, the result stays white when the area holds nothing but
    // white or lies outside the picture, and the first of equally distant pixels wins.
    int best = 0;
    // Clipping keeps pixelColor within the picture. The right and bottom of a QRect are its last
    // pixels, so both loops include them.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = ColourDistance(c, Qt::white);
            if (d > best) {
                best = d;
                ink = c;
            }
        }
    return ink;
}

// A point outside the picture counts as light. The colours set here can count as dark too: red
// (196, 0, 0) has a grey value of 196 * 11 / 32 = 67. It is therefore the length of the run that
// tells the frame from the objects.
bool ColoursDark(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 80;
}

// The top-left corner of the first black frame at least `width` by `height`
// pixels: the leftmost column and topmost row holding a dark run that long.
QPoint ColoursFrameCorner(const QImage& image, int width, int height)
{
    // The longest unbroken dark stretch in row `line` when across is true, otherwise in column
    // `line`. One light pixel sets the count back to zero.
    const auto longestRun = [&](bool across, int line) {
        int best = 0, run = 0;
        const int length = across ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            run = (across ? ColoursDark(image, i, line) : ColoursDark(image, line, i)) ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    // A coordinate stays at -1 when no line is long enough, and the caller tests for that.
    QPoint corner(-1, -1);
    // Stops at the first column that qualifies. Nine tenths of the length is enough, so small gaps
    // at the ends do no harm: a height of 270 pixels asks for a run of 243.
    for (int x = 0; x < image.width() && corner.x() < 0; ++x)
        if (longestRun(false, x) >= height * 9 / 10)
            corner.setX(x);
    for (int y = 0; y < image.height() && corner.y() < 0; ++y)
        if (longestRun(true, y) >= width * 9 / 10)
            corner.setY(y);
    return corner;
}

// The user's steps for selecting and colouring an object. A handler for a dialog or menu is
// registered with WhenShown before the action that opens it, because that action may not return
// until the dialog is closed.
class ColoursPrintScenario : public CommandScenarioTest {
protected:
    // Sends the command to the main frame as a user action, then lets pending events run so that
    // the next step sees its result.
    void Command(UINT id)
    {
        CMainFrame& frame = Frame();
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, id, 0); });
        guitest::Settle();
    }

    // The dialog is switched to CMYK before ink values are typed; for an RGB colour the first
    // three parts go into red, green and blue. OK closes the dialog and so lets the waiting caller
    // go on.
    static void TypeColour(QWidget& dialog, const UserColour& colour)
    {
        using D = CFOColorDialog;
        if (colour.cmyk) {
            guitest::ClickOn(dialog, guitest::ControlName(D::kCmykCheck));
            const UINT fields[4] = {D::kCyan, D::kMagenta, D::kYellow, D::kBlack};
            for (int i = 0; i < 4; ++i)
                guitest::TypeInto(dialog, guitest::ControlName(fields[i]), QString::number(colour.parts[i]));
        } else {
            const UINT fields[3] = {D::kRed, D::kGreen, D::kBlue};
            for (int i = 0; i < 3; ++i)
                guitest::TypeInto(dialog, guitest::ControlName(fields[i]), QString::number(colour.parts[i]));
        }
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    }

    // Succeeds when the view's selected object is the placed one, not merely when something got
    // selected. The colour commands act on the selection, so the caller stops if this fails.
    bool Select(const guitest::PlacedObject& placed)
    {
        CObject* object = guitest::PlacedAt(*Document(), placed);
        const RECT r = guitest::ObjectRectDots(placed, *object);
        const QRect pixels = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
        // The second point lies two pixels inside the left edge at half height, for an object that
        // a click at its centre doesn't select.
        for (const QPoint at : {pixels.center(), QPoint(pixels.left() + 2, pixels.center().y())}) {
            QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
            guitest::Settle();
            if (View()->selectedObject == object)
                return true;
        }
        return false;
    }

    // Fill or border colour from its "Other..." command's colour dialog.
    void ColourFromDialog(UINT command, const UserColour& colour)
    {
        // Set by the handler while Command runs, so a command that opens no colour dialog is
        // reported here and not just later as a wrong print.
        bool shown = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFOColorDialog::IDD), [&](QWidget& dialog) {
            shown = true;
            TypeColour(dialog, colour);
        });
        Command(command);
        EXPECT_TRUE(shown) << colour.name;
    }

    // The text's context menu, Font..., Color, the colour typed, OK, OK;
    // what the well and the sample showed once the colour came back.
    void TextColourFromFontDialog(const guitest::PlacedObject& placed, const UserColour& colour, QColor& well,
                                  QColor& sample)
    {
        CObject* object = guitest::PlacedAt(*Document(), placed);
        const RECT r = guitest::ObjectRectDots(placed, *object);
        const QPoint onText = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center();
        bool done = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFormatFont::IDD), [&](QWidget& w) {
            guitest::Settle();
            // The flag is shared with the inner handler because that handler may outlive this
            // block if the colour dialog comes late or not at all.
            const auto coloured = std::make_shared<bool>(false);
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFOColorDialog::IDD),
                               [coloured, &colour](QWidget& dialog) {
                                   TypeColour(dialog, colour);
                                   *coloured = true;
                               });
            guitest::ClickOn(w, guitest::ControlName(CFormatFont::kColourWell));
            // The click may return before the colour dialog has been dealt with, so the well and
            // the sample are read after the flag is set.
            EXPECT_TRUE(guitest::SettleUntil([&] { return *coloured; })) << "the Color well opens the colour dialog";
            guitest::Settle();
            if (auto* button = guitest::ChildAs<QPushButton>(w, guitest::ControlName(CFormatFont::kColourWell))) {
                // The well is judged by the pixel drawn at its centre, the sample below by the
                // text colour in its palette.
                const QImage shown = button->grab().toImage();
                well = shown.pixelColor(shown.rect().center());
            }
            if (auto* label = guitest::ChildAs<QLabel>(w, guitest::ControlName(CFormatFont::kSample)))
                sample = label->palette().color(QPalette::WindowText);
            guitest::ClickOn(w, guitest::ControlName(IDOK));
            done = true;
        });
        // Without a Font... entry, Escape closes the menu so that it doesn't stay open; done then
        // remains false and the wait at the end reports it.
        guitest::WhenShown("context-menu", [](QWidget& w) {
            auto* menu = qobject_cast<QMenu*>(&w);
            if (QAction* action = menu ? guitest::MenuAction(*menu, "Font...") : nullptr) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            } else if (menu) {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        // Both handlers must be in place before this press, since the menu and the font dialog can
        // open while these mouse calls run.
        QTest::mousePress(ViewWidget(), Qt::RightButton, {}, onText);
        QTest::mouseRelease(ViewWidget(), Qt::RightButton, {}, onText);
        EXPECT_TRUE(guitest::SettleUntil([&] { return done; })) << colour.name << ": Font... never showed";
        guitest::Settle();
    }
};

// Places sixteen objects on an emptied card, colours them through the window, prints and then
// looks for the colours in two separate renderings. With two readers, a fault of one can be told
// from a fault in the PDF.
TEST_F(ColoursPrintScenario, ColoursSetInTheWindowPrintAsSet)
{
    recordCount_ = 10;
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        // Selecting the card's content and deleting it keeps the example's own objects away from
        // the places sampled later.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    CDravikDoc& doc = *Document();
    // A black frame around the card's inside tells where the card lies on the sheet.
    guitest::PlaceObject(doc, KindBox, RECT{15, 15, 1035, 585}, guitest::PlaceBox);

    std::vector<PrintCase> cases;
    // Four targets times four colours. The number of cases so far is the next cell's index, so the
    // red line gets cell 4; another colour would need 20 cells.
    constexpr int kCells = 16;
    for (const Target target : {Target::Text, Target::Line, Target::Fill, Target::Border})
        for (const UserColour& colour : kColours) {
            const RECT cell = guitest::CardCell(static_cast<int>(cases.size()), kCells);
            const bool text = target == Target::Text;
            const bool line = target == Target::Line;
            cases.push_back({target, &colour,
                             guitest::PlaceObject(doc, text ? KindText : line ? KindLine : KindBox, cell,
                                                  text ? guitest::PlaceText : line ? guitest::PlaceLine
                                                                                    : guitest::PlaceBox)});
        }
    // The objects were put straight into the document, so the view is told to redraw before it is
    // clicked.
    View()->InvalidateRect(nullptr);
    guitest::Settle(100);

    // The answers used while opening the job went out of scope with their block; these hold until
    // the test ends.
    guitest::MessageBoxAnswers setting;
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.Name());
        ASSERT_TRUE(Select(c.placed));
        switch (c.target) {
        case Target::Text: {
            QColor well, sample;
            TextColourFromFontDialog(c.placed, *c.colour, well, sample);
            EXPECT_LE(ColourDistance(well, c.colour->Expected()), 2) << "the Color well shows " << well.name().toStdString();
            EXPECT_LE(ColourDistance(sample, c.colour->Expected()), 2)
                << "the sample is drawn in " << sample.name().toStdString();
            break;
        }
        case Target::Line:
        // A line's stroke and a box's border take their colour from the same command; what is
        // selected decides which one changes.
        case Target::Border: ColourFromDialog(ID_BORDER_COLOR_5TH_OTHER, *c.colour); break;
        case Target::Fill: ColourFromDialog(ID_COLORFILL_5TH_OTHER, *c.colour); break;
        }
    }

    // Create PDF prints the saved job.
    ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
    guitest::Settle(100);
    Host().RunUserAction([&] { CreatePDFWithSavedSettings(*View()); });
    // The path is read after CreatePDF has run, because the workspace names the last PDF made.
    const std::filesystem::path pdf = platform::ToOsPath(Frame().m_Workspace.LastPDFPath);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    // Each reader renders the first sheet; the card's frame places the objects on it.
    constexpr int kDpi = 150;
    // 150 / 300 gives half a pixel a dot, so 990 dots become 495 pixels.
    const double scale = kDpi / 300.0;  // pixels a dot
    const std::string poppler = (Root() / "colours-poppler").string();
    const std::string mupdf = (Root() / "colours-mupdf.png").string();
    // With -singlefile pdftoppm adds .png to the name it is given, so the extension is left off
    // here and added on loading; mutool takes the full file name.
    ColoursRun("pdftoppm -r " + std::to_string(kDpi) + " -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" + poppler + "'");
    ColoursRun("mutool draw -q -r " + std::to_string(kDpi) + " -o '" + mupdf + "' '" + pdf.string() + "' 1");
    const struct {
        const char* reader;
        QImage sheet;
    } renders[] = {{"poppler", QImage(QString::fromStdString(poppler + ".png"))},
                   {"MuPDF", QImage(QString::fromStdString(mupdf))}};
    for (const auto& render : renders) {
        SCOPED_TRACE(render.reader);
        ASSERT_FALSE(render.sheet.isNull()) << "the reader made no picture";
        render.sheet.save(guitest::BuildFile(QStringLiteral("scenario-colours-%1.png").arg(render.reader)));
        // The frame was placed from 15 to 1035 and from 15 to 585 dots. The size looked for is 15
        // dots less on each side: 1020 - 30 = 990 and 570 - 30 = 540.
        const int frameWidth = static_cast<int>(990 * scale), frameHeight = static_cast<int>(540 * scale);
        const QPoint corner = ColoursFrameCorner(render.sheet, frameWidth, frameHeight);
        ASSERT_GE(corner.x(), 0);
        ASSERT_GE(corner.y(), 0);
        const auto onSheet = [&](const RECT& r) {
            // The corner found stands for dot 30, which is the placed 15 plus the same 15 dots. An
            // object's left edge at dot 130 is thus (130 - 30) * 0.5 = 50 pixels right of the
            // corner.
            const auto at = [&](int dots) { return static_cast<int>(std::lround((dots - 30) * scale)); };
            // This QRect constructor takes the last pixel inside the rectangle, hence the - 1:
            // edges at dots 30 and 50 give pixels 0 to 9, ten in all.
            return QRect(QPoint(corner.x() + at(r.left), corner.y() + at(r.top)),
                         QPoint(corner.x() + at(r.right) - 1, corner.y() + at(r.bottom) - 1));
        };
        for (const PrintCase& c : cases) {
            const RECT r = guitest::ObjectRectDots(c.placed, *guitest::PlacedAt(doc, c.placed));
            const QRect area = onSheet(r);
            // A fill is read inside its black border, a border on its edges.
            const QColor ink = c.target == Target::Fill ? render.sheet.pixelColor(area.center())
                                                        : InkOf(render.sheet, area.adjusted(-2, -2, 2, 2));
            // The nearest of the colours the user set, and near enough: a
            // reader may convert CMYK inks its own way.
            const UserColour* nearest = &kColours[0];
            for (const UserColour& other : kColours)
                if (ColourDistance(ink, other.Expected()) < ColourDistance(ink, nearest->Expected()))
                    nearest = &other;
            // Compares addresses within kColours, so this asks which of the set colours was
            // printed; the distance check after it asks how closely, with much more room for the
            // ink colour.
            EXPECT_EQ(nearest, c.colour) << c.Name() << " prints " << ink.name().toStdString();
            EXPECT_LE(ColourDistance(ink, c.colour->Expected()), c.colour->cmyk ? 130 : 24)
                << c.Name() << " prints " << ink.name().toStdString();
        }
    }
}

}  // namespace
