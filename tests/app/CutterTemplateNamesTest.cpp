// The VUV cutter template names: sheets matched by size, margin codes and
// lists, and the names built from them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/CutterTemplateNames.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

namespace fs = std::filesystem;

// Sheet sizes and margins count 300000 units to the inch, so 0.325 inch is 97500.
constexpr int32_t kInch = 300000;

class CutterTemplateNames : public ::testing::Test {
protected:
    // The process id in the folder name keeps parallel test processes apart. The workspace gets
    // its user folder and is registered before the document takes its defaults from it.
    CutterTemplateNames()
    {
        root_ = fs::temp_directory_path() / ("torvanis-cutter-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "GlobalForms");
        workspace_.UserFolder = platform::FromOsPath(root_.string() + "/");
        SetWorkspace(&workspace_);
        owned_ = std::make_unique<CDravikDoc>();
        owned_->InitDefaults(&workspace_, 1);
    }
    // The document goes first, while its workspace is still registered. The error code keeps a
    // failed removal from throwing out of the destructor.
    ~CutterTemplateNames() override
    {
        owned_.reset();
        SetWorkspace(nullptr);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    static VuvTemplateSheet Sheet(int32_t width, int32_t height, uint32_t orientation, bool rotated = false)
    {
        VuvTemplateSheet sheet;
        sheet.width = width;
        sheet.height = height;
        sheet.orientation = orientation;
        sheet.rotated = rotated;
        return sheet;
    }

    fs::path root_;
    Workspace workspace_;
    std::unique_ptr<CDravikDoc> owned_;
};

TEST_F(CutterTemplateNames, SheetsAreMatchedWithinTheirTolerance)
{
    // 13 in on the side that orientation 1 names: the width.
    EXPECT_TRUE(SheetSizeMatches(Sheet(13 * kInch + 3999, 19 * kInch, 1), 3900000, 0));
    // The tolerance of 4000 units includes its end: 3904000 still matches 3900000, and 3904001
    // does not.
    EXPECT_TRUE(SheetSizeMatches(Sheet(13 * kInch + 4000, 19 * kInch, 1), 3900000, 0));
    EXPECT_FALSE(SheetSizeMatches(Sheet(13 * kInch + 4001, 19 * kInch, 1), 3900000, 0));
    // Orientation 0 names the height, unless the sheet is rotated.
    EXPECT_FALSE(SheetSizeMatches(Sheet(13 * kInch, 19 * kInch, 0), 3900000, 0));
    EXPECT_TRUE(SheetSizeMatches(Sheet(13 * kInch, 19 * kInch, 0, true), 3900000, 0));
    // Two sizes in either order.
    EXPECT_TRUE(SheetSizeMatches(Sheet(17 * kInch, 11 * kInch, 0), 3300000, 5100000));
}

TEST_F(CutterTemplateNames, MarginCodesAreCompact)
{
    struct Row {
        int32_t value;
        std::u16string text;
        bool metric;
        std::u16string code;
    };
    // Inch codes drop the point and a lone leading zero: 0.325 gives 325, 0.075 gives 075 and 1.25
    // gives 125. Metric codes differ: 0.4 keeps its zero as 04, and 2.5 keeps its point. The
    // metric values are millimetres in the same units, as 3 / 25.4 * 300000 = 35433.
    const Row rows[] = {
        {97500, u"0.325", false, u"325"}, {60000, u"0.2", false, u"2"}, {22500, u"0.075", false, u"075"},
        {375000, u"1.25", false, u"125"}, {4724, u"0.4", true, u"04"}, {35433, u"3", true, u"3"},
        {29528, u"2.5", true, u"2.5"}, {118110, u"10", true, u"10"}, {295276, u"25", true, u"25"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MarginCode(row.value, row.text, row.metric), row.code) << platform::Utf16ToUtf8(row.text);
    CString code;
    // The colons delimit whole codes. 60000 units give code 2, which is not found in ":325:" below
    // although that text contains the digit.
    EXPECT_TRUE(MarginInList(*owned_, u":075:2:325:45:5:", code, 97500, 0));
    EXPECT_EQ(code, u"325");
    EXPECT_FALSE(MarginInList(*owned_, u":325:", code, 60000, 0));
}

TEST_F(CutterTemplateNames, SheetsAreClassifiedByTheirRows)
{
    struct Row {
        VuvTemplateSheet sheet;
        int result;
        std::u16string paper, code;
    };
    // With the last argument false the margins are not checked, and the row supplies the code.
    // Orientation and rotation count as well as size: a 12 by 18 inch sheet gives 325 in
    // orientation 1, and the same sheet turned gives 2 in orientation 0. A size without a row
    // returns 1 and leaves both texts empty.
    const Row rows[] = {
        {Sheet(12 * kInch, 18 * kInch, 1), 0, u"ArchB", u"325"},
        {Sheet(18 * kInch, 12 * kInch, 0), 0, u"ArchB", u"2"},
        {Sheet(8.5 * kInch, 14 * kInch, 0), 0, u"Letter", u"5"},
        {Sheet(8.5 * kInch, 11 * kInch, 0), 0, u"Letter", u"3"},
        {Sheet(8.5 * kInch, 11 * kInch, 0, true), 0, u"Letter2", u"3"},
        {Sheet(11 * kInch, 17 * kInch, 1), 0, u"Ledger", u"2"},
        {Sheet(2480310, 3507870, 0), 0, u"A4", u"3"},
        {Sheet(2480310, 3507870, 0, true), 0, u"A4-P", u"1"},
        {Sheet(8.5 * kInch, 13 * kInch, 1), 0, u"Oficio", u"5"},
        // In orientation 0 the 13 in side is the one compared, and SuperB comes first.
        {Sheet(8.5 * kInch, 13 * kInch, 0), 0, u"SuperB", u"2"},
        {Sheet(5 * kInch, 7 * kInch, 0), 1, u"", u""},
    };
    for (const Row& row : rows) {
        CString paper;
        CString code;
        EXPECT_EQ(ClassifyVuvSheet(*owned_, row.sheet, paper, code, false), row.result);
        EXPECT_EQ(paper, row.paper);
        EXPECT_EQ(code, row.code);
    }
    // Checking mode: the margin in the row's list.
    VuvTemplateSheet archB = Sheet(12 * kInch, 18 * kInch, 1);
    archB.margins[0] = 97500;
    CString paper;
    CString code;
    EXPECT_EQ(ClassifyVuvSheet(*owned_, archB, paper, code, true), 0);
    archB.margins[0] = 90000;
    // 90000 units are 0.3 inch, whose code is not in the ArchB list, so the result is 2.
    EXPECT_EQ(ClassifyVuvSheet(*owned_, archB, paper, code, true), 2);
    // The offsets move the margin back into the list.
    archB.offsets[0] = 7500;
    // 90000 + 7500 = 97500, which is code 325 again.
    EXPECT_EQ(ClassifyVuvSheet(*owned_, archB, paper, code, true), 0);
    // A row without a list compares the code already stored.
    code = u"2";
    // Here the code is an input: 2 agrees with the row for 9 by 12 inches, while 5 below does not.
    EXPECT_EQ(ClassifyVuvSheet(*owned_, Sheet(9 * kInch, 12 * kInch, 1), paper, code, true), 0);
    code = u"5";
    EXPECT_EQ(ClassifyVuvSheet(*owned_, Sheet(9 * kInch, 12 * kInch, 1), paper, code, true), 2);
}

TEST_F(CutterTemplateNames, FileNamesFallBackToCodeFiveAndToTheNearestSheet)
{
    VuvTemplateSheet sheet = Sheet(12 * kInch, 18 * kInch, 1);
    EXPECT_EQ(BuildVuvTemplateFileName(*owned_, sheet, u"", u"", false), u"VUVArchBTemplate_P_5.dtd");
    // The temporary stream closes at the end of this statement, so the file exists for the next
    // call. Its presence alone changes the code in the name from 5 to 325.
    std::ofstream(root_ / "GlobalForms" / "VUVArchBTemplate_P_325.dtd") << "x";
    EXPECT_EQ(BuildVuvTemplateFileName(*owned_, sheet, u"", u"", false), u"VUVArchBTemplate_P_325.dtd");
    EXPECT_EQ(sheet.frontName, u"VUVArchBTemplate_P_325.dtd");
    EXPECT_EQ(BuildVuvTemplateName(*owned_, sheet, u"Triumph", 0), u"VUVTriumphArchBTemplate_L_325.dtd");

    // 4,001 units wider than 13 in: no row, the nearest reference is SuperB.
    VuvTemplateSheet wide = Sheet(13 * kInch + 4001, 19 * kInch, 1);
    // 0.2 inch gives code 2, but the name falls back to 5 until a file with that code exists.
    wide.margins[0] = 60000;
    EXPECT_EQ(BuildVuvTemplateFileName(*owned_, wide, u"", u"", false), u"VUVSuperBTemplate_P_5.dtd");
    std::ofstream(root_ / "GlobalForms" / "VUVSuperBTemplate_P_2.dtd") << "x";
    EXPECT_EQ(BuildVuvTemplateFileName(*owned_, wide, u"", u"", false), u"VUVSuperBTemplate_P_2.dtd");
    EXPECT_TRUE(BuildVuvTemplateName(*owned_, wide, u"", 1).empty());
}

TEST_F(CutterTemplateNames, LayoutCodesAndCleanNames)
{
    VuvTemplateSheet sheet = Sheet(12 * kInch, 18 * kInch, 1);
    EXPECT_EQ(TemplateLayoutCode(sheet), 1);
    // The call stores its result in the sheet, so the field is cleared before each further case.
    sheet.layoutCode = 0;
    sheet.rotated = true;
    EXPECT_EQ(TemplateLayoutCode(sheet), 2);
    EXPECT_EQ(sheet.layoutCode, 2);
    sheet.layoutCode = 0;
    sheet.kind = 9;
    EXPECT_EQ(TemplateLayoutCode(sheet), 0);

    CString name = u"My #1 & caf\u00E9_Job$+-.x";
    SanitizeTemplateName(name);
    // The # and the & are dropped, as is the accented letter. The spaces on both sides of the &
    // stay, which leaves two in a row.
    EXPECT_EQ(name, u"My 1  caf_Job$+-.x");
}

}  // namespace
