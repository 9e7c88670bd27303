// Sheets of labels and cards whose sizes fall between whole dots, made with
// Create PDF and measured in the PDF's page content: every up and every crop
// mark where the product's published measures put it, and the sheet the
// paper's size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "files/DesignFileIo.h"
#include "imposition/ImpositionSheet.h"
#include "imposition/PaperCuts.h"
#include "imposition/ui/CViewPaperCuts.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "core/MilliDotsToDots.h"
#include "pdf/render/CPDFGenerator.h"
#include "units/Length.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/Path.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "platform/ui/CView.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "PdfPageContent.h"
#include "TestPaths.h"

namespace {

using pdfcontent::PageContent;
using pdfcontent::Rect;
using pdfcontent::Segment;

constexpr double kExactSheetTolerance = 0.01;  // points
constexpr double kPointsPerInch = 72;
constexpr double kPointsPerMm = 72 / 25.4;

double Inches(double v) { return v * kPointsPerInch; }
double Mm(double v) { return v * kPointsPerMm; }
// Points to internal units (1/300,000 inch).
int32_t Units(double points) { return static_cast<int32_t>(std::lround(points / kPointsPerInch * 300000)); }

// ---- The layouts, as their products publish them (points).

struct ExactLayout {
    const char* what;
    double sheetWidth, sheetHeight;
    double upWidth, upHeight;
    int columns, rows;
    double left, top, right, bottom;  // sheet edges to the ups
    double gapX, gapY;                // as the job stores them: a gap or a pitch
    double pitchX, pitchY;            // where the ups lie: one to the next
    // Free positions with quarter turns (half turns and quarter turns).
    std::vector<double> freeX, freeY;
    std::vector<int> turns;
};

const double kLetterWidth = Inches(8.5), kLetterHeight = Inches(11);
// The paper sizes as the program keeps them (internal units).
const double kA4Width = 2480310 * 0.24 / 1000, kA4Height = 3507870 * 0.24 / 1000;
const double kA3Width = 3507870 * 0.24 / 1000, kA3Height = 4960625 * 0.24 / 1000;

std::vector<ExactLayout> ExactLayouts()
{
    std::vector<ExactLayout> layouts;
    // 7 x 22 labels of 1.125 x 0.375 in, 1.1875 in apart across, touching down.
    layouts.push_back({"7 x 22 labels on Letter", kLetterWidth, kLetterHeight, Inches(1.125), Inches(0.375), 7, 22,
                       Inches(0.125), Inches(1.375), Inches(0.125), Inches(1.375), Inches(0.0625), 0,
                       Inches(1.1875), Inches(0.375)});
    // 5 x 16 labels of 35.6 x 16.9 mm with 2.5 mm between the columns.
    layouts.push_back({"5 x 16 labels on A4", kA4Width, kA4Height, Mm(35.6), Mm(16.9), 5, 16, Mm(11), Mm(13.3), Mm(11),
                       Mm(13.3), Mm(2.5), 0, Mm(38.1), Mm(16.9)});
    // The same with the pitch put in the gap field.
    layouts.push_back({"5 x 16 labels on A4, the pitch in the gap field", kA4Width, kA4Height, Mm(35.6), Mm(16.9), 5,
                       16, Mm(11), Mm(13.3), Mm(11), Mm(13.3), Mm(38.1), Mm(16.9), Mm(38.1), Mm(16.9)});
    layouts.push_back({"3 x 8 labels butt-joined on A4", kA4Width, kA4Height, Mm(70), Mm(37), 3, 8, 0, Mm(0.5), 0,
                       Mm(0.5), 0, 0, Mm(70), Mm(37)});
    layouts.push_back({"3 x 8 cards butt-joined on A3", kA3Width, kA3Height, Mm(90), Mm(50), 3, 8, Mm(13.5), Mm(10),
                       Mm(13.5), Mm(10), 0, 0, Mm(90), Mm(50)});
    layouts.push_back({"2 x 5 cards on Letter", kLetterWidth, kLetterHeight, Inches(3.5), Inches(2), 2, 5,
                       Inches(0.75), Inches(0.5), Inches(0.75), Inches(0.5), 0, 0, Inches(3.5), Inches(2)});
    // Labels at free positions of whole dots, turned: a half turn puts the
    // turned corner at the position, a quarter turn the far side's.
    ExactLayout turned{"turned labels at free positions on A4", kA4Width, kA4Height, Mm(35.6), Mm(16.9), 1, 1};
    turned.freeX = {Inches(3), Inches(3), Inches(5), Inches(6.5)};
    turned.freeY = {Inches(2), Inches(4), Inches(6), Inches(6)};
    turned.turns = {2, 2, 1, 1};
    layouts.push_back(turned);
    return layouts;
}

// Where each up lies, as its product publishes it.
std::vector<Rect> ExpectedUps(const ExactLayout& l)
{
    std::vector<Rect> ups;
    if (!l.freeX.empty()) {
        for (size_t i = 0; i < l.freeX.size(); ++i) {
            const double x = l.freeX[i], y = l.freeY[i], w = l.upWidth, h = l.upHeight;
            if (l.turns[i] == 2)
                ups.push_back({x - w, y - h, x, y});
            else
                ups.push_back({x, y - w, x + h, y});
        }
        return ups;
    }
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c) {
            const double x = l.left + c * l.pitchX, y = l.top + r * l.pitchY;
            ups.push_back({x, y, x + l.upWidth, y + l.upHeight});
        }
    return ups;
}

bool Near(double a, double b) { return std::abs(a - b) <= kExactSheetTolerance; }
double Points(int64_t units)
{
    return static_cast<double>(units) * Length::kPointsPerDot / Length::kMilliDotsPerDot;
}

// Each value once, within the tolerance.
void AddOnce(std::vector<double>& values, double value)
{
    for (const double v : values)
        if (Near(v, value))
            return;
    values.push_back(value);
}

// The cut lines of the ups along one direction, each once.
std::vector<double> CutLines(double start, double pitch, double size, int count)
{
    std::vector<double> lines;
    for (int i = 0; i < count; ++i)
        for (const double line : {start + i * pitch, start + i * pitch + size}) {
            bool known = false;
            for (const double seen : lines)
                known = known || Near(seen, line);
            if (!known)
                lines.push_back(line);
        }
    return lines;
}

class ExactSheet : public ::testing::Test {
protected:
    ExactSheet()
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-exactsheet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Data");
        std::filesystem::create_directories(folder_ / "Out");
        workspace_.UserFolder = Wide("");
        workspace_.m_DataState.dataFolder = Wide("Data/");
        workspace_.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
        workspace_.LastPDFPath = Wide("Out/");
        SetWorkspace(&workspace_);
        docHolder_ = std::make_unique<CDravikDoc>();
        std::ofstream data(folder_ / "Data/labels.csv", std::ios::binary);
        data << "NAME\n";
        for (int i = 0; i < 160; ++i)
            data << "L" << i << "\n";
    }
    ~ExactSheet() override
    {
        Doc().SetFirstView(nullptr);
        Doc().CloseDataFile();
        docHolder_.reset();
        SetWorkspace(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    CDravikDoc& Doc() { return *docHolder_; }
    CString Wide(const std::string& name) const { return platform::FromOsPath((folder_ / name).string()); }

    // The form of one up, outlined by a box of its own when `withBox`, and
    // the job that lays it out.
    void SetUp(const ExactLayout& l, bool withBox = false)
    {
        // A fresh document for each layout.
        Doc().SetFirstView(nullptr);
        Doc().CloseDataFile();
        docHolder_ = std::make_unique<CDravikDoc>();
        {
            CDravikDoc form;
            form.InitDefaults(&workspace_, 1);
            form.DataSettings.dataFileName = Wide("Data/labels.csv");
            if (withBox) {
                auto box = std::make_unique<CFormBox>();
                box->x = value_unit::Resolved(0, UnitDot300);
                box->y = value_unit::Resolved(0, UnitDot300);
                box->width = value_unit::Resolved(Units(l.upWidth), UnitDot300);
                box->height = value_unit::Resolved(Units(l.upHeight), UnitDot300);
                box->borderWidth = 1;
                form.ListOf<CFormBox>().AddTail(std::move(box));
            }
            ASSERT_TRUE(SaveDesignFile(form, Wide("label.dtd")));
        }
        ASSERT_EQ(LoadDesignFile(Doc(), Wide("label.dtd")), DesignLoadResult::Loaded);
        Doc().DocumentPath = Wide("label.dtd");
        MultiUpSettings_record& up = Doc().PageSetup;
        // A form of a multiple-up job: its paper is the up.
        up.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kPageCodeGiven;
        up.pageWidth = value_unit::Resolved(Units(l.upWidth), UnitDot300);
        up.pageHeight = value_unit::Resolved(Units(l.upHeight), UnitDot300);
        up.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(Units(l.upWidth)));
        up.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(Units(l.upHeight)));
        view_.SetDocument(&Doc());
        Doc().SetFirstView(&view_);
        ASSERT_EQ(Doc().RebindDataAfterLoad(workspace_), 1);

        job_ = CVplJob{};
        job_.name = u"Labels";
        job_.dataFileName = Wide("Data/labels.csv");
        job_.multiUp = true;
        job_.columns = static_cast<int16_t>(l.columns);
        job_.rows = static_cast<int16_t>(l.rows);
        MultiUpSettings_record& sheet = job_.pageSetup;
        sheet.pageWidth = value_unit::Resolved(Units(l.sheetWidth), UnitDot300);
        sheet.pageHeight = value_unit::Resolved(Units(l.sheetHeight), UnitDot300);
        sheet.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(Units(l.sheetWidth)));
        sheet.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(Units(l.sheetHeight)));
        sheet.flags |= MultiUpSettings_record::kPageCodeGiven | MultiUpSettings_record::kPortrait;
        job_.paperWidth = Units(l.sheetWidth);
        job_.paperHeight = Units(l.sheetHeight);
        JobMultiUpSettings& m = job_.sheet.multiUp;
        m.columns = job_.columns;
        m.rows = job_.rows;
        m.measures[0] = Units(l.left);
        m.measures[1] = Units(l.top);
        m.measures[2] = Units(l.right);
        m.measures[3] = Units(l.bottom);
        m.measures[4] = Units(l.gapX);
        m.measures[5] = Units(l.gapY);
        if (!l.freeX.empty()) {
            m.positionList = true;
            for (size_t i = 0; i < l.freeX.size(); ++i) {
                m.positions[0].push_back(Units(l.freeX[i]));
                m.positions[1].push_back(Units(l.freeY[i]));
                m.orientations.push_back(l.turns[i]);
            }
        }
        job_.options.cropMarks.on = l.freeX.empty();
        job_.options.cropMarks.length = 30;
        job_.options.cropMarks.edgeOffset = 5;
        workspace_.m_VplJob = &job_;
    }

    // Create PDF; each up outlined at its place with its exact size.
    std::filesystem::path Run(const ExactLayout& l)
    {
        const auto pdf = folder_ / "Out/Labels.pdf";
        std::filesystem::remove(pdf);
        host_.AnswerFileDialog({Wide("Out/Labels.pdf")}, 1);
        host_.AnswerMessageBox(IDOK);
        CreatePDF(view_, [&l](CPDFGenerator& generator, OCArray<s_FormArrayElements>&, int formIndex) {
            if (formIndex >= 0)
                return -1;
            generator.Pdf().DPLDrawBox(Length::FromDots(generator.run.compositionOriginX).Points(),
                                       Length::FromDots(generator.run.compositionOriginY).Points(),
                                       l.upWidth, l.upHeight, 0);
            return 0;
        });
        return pdf;
    }

    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    Workspace workspace_;
    std::filesystem::path folder_;
    std::unique_ptr<CDravikDoc> docHolder_;
    CView view_;
    CVplJob job_;
};

TEST_F(ExactSheet, UpsAndCropMarksLieWhereTheProductsMeasuresPutThem)
{
    for (const ExactLayout& l : ExactLayouts()) {
        SCOPED_TRACE(l.what);
        SetUp(l);
        const auto pdf = Run(l);
        ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
        const PageContent page(pdf);
        EXPECT_TRUE(Near(page.Width(), l.sheetWidth)) << page.Width();
        EXPECT_TRUE(Near(page.Height(), l.sheetHeight)) << page.Height();

        const std::vector<Rect> expected = ExpectedUps(l);
        ASSERT_EQ(page.Rects().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Rect& e = expected[i];
            bool found = false;
            for (const Rect& r : page.Rects())
                found = found || (Near(r.left, e.left) && Near(r.top, e.top) && Near(r.right, e.right) &&
                                  Near(r.bottom, e.bottom));
            EXPECT_TRUE(found) << "up " << i << " at " << e.left << ", " << e.top;
        }
        if (!l.freeX.empty())
            continue;

        // The placement view shows each up where the PDF has it.
        {
            CDravikView placement;
            placement.SetDocument(&Doc());
            workspace_.m_JobWindow.job = &job_;
            placement.placementSheet.EnterPlacementMode(Doc());
            const std::vector<ImpositionPageLocations> shown =
                LayoutImpositionUps(placement.placementSheet.ImpositionGeometryOf(Doc()));
            placement.placementSheet.LeavePlacementMode(Doc());
            workspace_.m_JobWindow.job = nullptr;
            ASSERT_EQ(shown.size(), expected.size());
            for (const ImpositionPageLocations& up : shown) {
                bool found = false;
                for (const Rect& r : page.Rects())
                    found = found || (Near(r.left, Points(up.x)) && Near(r.top, Points(up.y)));
                EXPECT_TRUE(found) << "placement view's up at " << Points(up.x) << ", " << Points(up.y);
            }
        }

        // The paper cuts are the ups' edges in the PDF inside the sheet, each
        // once.
        {
            const PaperCutLists cuts = ComputePaperCuts(PaperCutsInputOf(Doc(), job_, true));
            std::vector<double> edgesX, edgesY;
            for (const Rect& r : page.Rects()) {
                for (const double x : {r.left, r.right})
                    if (x > kExactSheetTolerance && x < page.Width() - kExactSheetTolerance)
                        AddOnce(edgesX, x);
                for (const double y : {r.top, r.bottom})
                    if (y > kExactSheetTolerance && y < page.Height() - kExactSheetTolerance)
                        AddOnce(edgesY, y);
            }
            for (const auto& [listed, edges, what] : {std::tuple{&cuts.vertical, &edgesX, "vertical"},
                                                      std::tuple{&cuts.horizontal, &edgesY, "horizontal"}}) {
                std::vector<double> listedPoints;
                for (const int32_t cut : *listed)
                    AddOnce(listedPoints, Points(cut));
                EXPECT_EQ(listedPoints.size(), edges->size()) << what;
                for (const double cut : listedPoints) {
                    bool found = false;
                    for (const double edge : *edges)
                        found = found || Near(cut, edge);
                    EXPECT_TRUE(found) << what << " cut at " << cut;
                }
            }
        }

        // Marks: vertical ones at the columns' cut lines, horizontal ones at
        // the rows'; each cut line marked, and no mark anywhere else.
        const std::vector<double> columns = CutLines(l.left, l.pitchX, l.upWidth, l.columns);
        const std::vector<double> rows = CutLines(l.top, l.pitchY, l.upHeight, l.rows);
        std::vector<bool> columnMarked(columns.size()), rowMarked(rows.size());
        ASSERT_FALSE(page.Segments().empty());
        for (const Segment& s : page.Segments()) {
            const bool vertical = Near(s.x1, s.x2);
            const double at = vertical ? s.x1 : s.y1;
            const std::vector<double>& lines = vertical ? columns : rows;
            bool onLine = false;
            for (size_t k = 0; k < lines.size(); ++k)
                if (Near(at, lines[k])) {
                    onLine = true;
                    (vertical ? columnMarked : rowMarked)[k] = true;
                }
            EXPECT_TRUE(onLine) << (vertical ? "vertical" : "horizontal") << " mark at " << at;
        }
        // A sheet edge without a margin has no room for marks: the rows'
        // marks go in the side margins, the columns' above and below.
        for (size_t k = 0; k < columns.size() && l.top > 0; ++k)
            EXPECT_TRUE(columnMarked[k]) << "column cut at " << columns[k];
        for (size_t k = 0; k < rows.size() && l.left > 0; ++k)
            EXPECT_TRUE(rowMarked[k]) << "row cut at " << rows[k];
    }
}

// The generator's own drawing of the form: a box at the form's corner,
// drawn in whole dots from the up's origin, lies with its up wherever the up
// falls between dots.
TEST_F(ExactSheet, TheFormsOwnObjectsLieWithTheirUps)
{
    for (const ExactLayout& l : ExactLayouts()) {
        if (!l.freeX.empty())
            continue;
        SCOPED_TRACE(l.what);
        SetUp(l, true);
        const auto pdf = folder_ / "Out/Labels.pdf";
        std::filesystem::remove(pdf);
        host_.AnswerFileDialog({Wide("Out/Labels.pdf")}, 1);
        host_.AnswerMessageBox(IDOK);
        CreatePDF(view_);
        ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
        const PageContent page(pdf);
        const std::vector<Rect> expected = ExpectedUps(l);
        ASSERT_EQ(page.Rects().size(), expected.size());
        for (const Rect& e : expected) {
            bool found = false;
            for (const Rect& r : page.Rects())
                found = found || (Near(r.left, e.left) && Near(r.top, e.top));
            EXPECT_TRUE(found) << "up at " << e.left << ", " << e.top;
        }
    }
}

}  // namespace
