// Create PDF from a design view, headless: the save dialog answered by the
// script, a small card form over a data file of six records, 4-up on a
// Letter sheet, and the written file read back with independent tools.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/FileNames.h"
#include "files/DesignFileIo.h"
#include "fonts/FrameFontTables.h"
#include "data/CVplJob.h"
#include "../render/TestFont.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "data/job_condition.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/MergedRecord.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/CPDFCreationParameters.h"
#include "pdf/run/CreatePDF.h"
#include "pdf/run/FormObjectSets.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "pdf/run/ui/CSavePDFOptionDialog.h"
#include "data/FormulaResult.h"
#include "data/RecordFields.h"
#include "platform/files/Path.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "workspace/OrvexDocument.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"
#include "units/Length.h"
#include "TestPaths.h"

namespace {

using pdftest::Quote;
using pdftest::RunCommand;

// A progress window whose Cancel button is pressed after `sheets` sheets.
class CancellingProgress : public RunProgress {
public:
    explicit CancellingProgress(int sheets) : sheets_(sheets) {}
    void SetTitle(const CString&) override {}
    void SetRange(int) override {}
    void SetPosition(int) override {}
    void ShowStatus(const CString&) override {}
    bool Cancelled() override { return --sheets_ <= 0; }

private:
    int sheets_;
};

class CancellingWindows : public WindowRequests {
public:
    std::unique_ptr<RunProgress> OpenRunProgress(const CString&, int) override
    {
        return std::make_unique<CancellingProgress>(1);
    }
};

// A progress window that notes its status lines and bar positions, and
// says whether its status would be seen.
class NotingProgress : public RunProgress {
public:
    NotingProgress(bool showsStatus, std::vector<CString>& lines, std::vector<int>& positions)
        : showsStatus_(showsStatus), lines_(lines), positions_(positions)
    {
    }
    void SetTitle(const CString&) override {}
    void SetRange(int) override {}
    void SetPosition(int position) override { positions_.push_back(position); }
    void ShowStatus(const CString& status) override { lines_.push_back(status); }
    bool ShowsStatus() const override { return showsStatus_; }
    bool Cancelled() override { return false; }

private:
    bool showsStatus_;
    std::vector<CString>& lines_;
    std::vector<int>& positions_;
};

class NotingWindows : public WindowRequests {
public:
    explicit NotingWindows(bool showsStatus) : showsStatus_(showsStatus) {}
    std::unique_ptr<RunProgress> OpenRunProgress(const CString&, int) override
    {
        return std::make_unique<NotingProgress>(showsStatus_, lines, positions);
    }
    std::vector<CString> lines;
    std::vector<int> positions;

private:
    bool showsStatus_;
};

// Until the renderer composes pages, the test's composer writes the
// record's name at the up, and "Card" as the form's static content.
int32_t WriteNameAtUp(CPDFGenerator& generator, OCArray<s_FormArrayElements>&, int formIndex)
{
    PdfCalls& pdf = generator.Pdf();
    const int32_t font = pdf.DPLAddStandardFont(4);
    if (formIndex >= 0) {
        const int32_t page = pdf.DPLNewPage();
        pdf.DPLSetPageDimensions(252, 144);
        pdf.DPLSelectFont(font);
        pdf.DPLSetTextSize(10);
        pdf.DPLDrawText(10, 120, u"Card");
        return page;
    }
    pdf.DPLSelectFont(font);
    pdf.DPLSetTextSize(12);
    const CString name = generator.recordFields->GetFieldValueByName(u"NAME");
    pdf.DPLDrawText(Length::FromDots(generator.run.compositionOriginX).Points() + 10,
                    Length::FromDots(generator.run.compositionOriginY).Points() + 30, name.c_str());
    return 0;
}

// A PDF of one page per text, 252 x 144 points, each page showing its text.
void WriteTextPagesPdf(const std::filesystem::path& path, const std::vector<std::string>& texts)
{
    std::vector<std::string> objects;
    std::string kids;
    for (size_t i = 0; i < texts.size(); ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(texts.size()) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (size_t i = 0; i < texts.size(); ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 252 144] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
        const std::string stream = "BT /F1 12 Tf 20 100 Td (" + texts[i] + ") Tj ET";
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
    }
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t k = 0; k < objects.size(); ++k) {
        offsets.push_back(out.size());
        out += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << out;
}

// The words of `names` as they stand on the pages, page after page, in
// reading order.
std::vector<std::string> WordsInOrder(const std::filesystem::path& pdf, const std::vector<std::string>& names)
{
    const std::string text = pdftest::RunCommand("pdftotext -layout " + Quote(pdf) + " -").output;
    std::vector<std::string> found;
    for (size_t at = 0; at < text.size();) {
        size_t next = std::string::npos;
        std::string word;
        for (const std::string& name : names) {
            const size_t hit = text.find(name, at);
            if (hit < next) {
                next = hit;
                word = name;
            }
        }
        if (next == std::string::npos)
            break;
        found.push_back(word);
        at = next + word.size();
    }
    return found;
}

// The job tests' forms each have one box, told apart by its width (inches).
constexpr int32_t kBackBoxWidth = 111000;
constexpr int32_t kBannerBoxWidth = 222000;
constexpr int32_t kThirdBoxWidth = 333000;
constexpr int32_t kFourthBoxWidth = 444000;

// The composer of the job tests: each up shows its record's name and its
// form's name ("Ann:card"); no static content is captured.
int32_t WriteNameAndFormAtUp(CPDFGenerator& generator, OCArray<s_FormArrayElements>& order, int formIndex)
{
    if (formIndex >= 0)
        return 0;
    std::string form = "card";
    for (int i = 0; i < order.GetSize(); ++i)
        if (const auto* box = dynamic_cast<const CFormBox*>(order[i].object))
            form = box->width.value == kBackBoxWidth     ? "back"
                   : box->width.value == kBannerBoxWidth ? "banner"
                   : box->width.value == kThirdBoxWidth  ? "third"
                   : box->width.value == kFourthBoxWidth ? "fourth"
                                                         : form;
    PdfCalls& pdf = generator.Pdf();
    pdf.DPLSelectFont(pdf.DPLAddStandardFont(4));
    pdf.DPLSetTextSize(12);
    const std::string name = platform::Utf16ToUtf8(generator.recordFields->GetFieldValueByName(u"NAME"));
    pdf.DPLDrawText(Length::FromDots(generator.run.compositionOriginX).Points() + 10,
                    Length::FromDots(generator.run.compositionOriginY).Points() + 30,
                    platform::Utf8ToUtf16(name + ":" + form).c_str());
    return 0;
}

// The composer of the data tests: each up shows its record's NAME and TOWN
// as its form's fields give them, and its form ("Ann/TOWN:card"); a name
// that no field has stands as it is.
int32_t WriteNameTownAndFormAtUp(CPDFGenerator& generator, OCArray<s_FormArrayElements>& order, int formIndex)
{
    if (formIndex >= 0)
        return 0;
    std::string form = "card";
    for (int i = 0; i < order.GetSize(); ++i)
        if (const auto* box = dynamic_cast<const CFormBox*>(order[i].object))
            form = box->width.value == kBackBoxWidth ? "back" : form;
    PdfCalls& pdf = generator.Pdf();
    pdf.DPLSelectFont(pdf.DPLAddStandardFont(4));
    pdf.DPLSetTextSize(12);
    RecordFields& fields = *generator.recordFields;
    const std::string text = platform::Utf16ToUtf8(fields.GetFieldValueByName(u"NAME")) + "/" +
                             platform::Utf16ToUtf8(fields.GetFieldValueByName(u"TOWN")) + ":" + form;
    pdf.DPLDrawText(Length::FromDots(generator.run.compositionOriginX).Points() + 10,
                    Length::FromDots(generator.run.compositionOriginY).Points() + 30,
                    platform::Utf8ToUtf16(text).c_str());
    return 0;
}

class CreatePdfCommand : public ::testing::Test {
protected:
    CreatePdfCommand()
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-createpdf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Data");
        std::filesystem::create_directories(folder_ / "Out");
        workspace_.UserFolder = Wide("");
        workspace_.m_DataState.dataFolder = Wide("Data/");
        workspace_.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
        workspace_.LastPDFPath = Wide("Out/");
        SetWorkspace(&workspace_);
        docHolder_ = std::make_unique<CDravikDoc>();
        std::ofstream(folder_ / "Data/people.csv", std::ios::binary)
            << "NAME,CITY\nAnn,Oslo\nBob,Rome\nCyd,Bergen\nDot,Lima\nEve,Kyiv\nFay,Quito\n";
        WriteForm();
        OpenForm();
    }
    ~CreatePdfCommand() override
    {
        Doc().SetFirstView(nullptr);
        Doc().CloseDataFile();
        docHolder_.reset();
        workspace_.SetWindows(nullptr);
        SetWorkspace(nullptr);
        std::error_code ignored;
        std::filesystem::permissions(folder_ / "Out", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    CDravikDoc& Doc() { return *docHolder_; }
    CString Wide(const std::string& name) const { return platform::FromOsPath((folder_ / name).string()); }

    // A box with an extent, on the page: the reader drops one without.
    static std::unique_ptr<CFormBox> SizedBox()
    {
        auto box = std::make_unique<CFormBox>();
        box->x = box->y = value_unit::Resolved(100000, UnitInch);
        box->width = box->height = value_unit::Resolved(50000, UnitInch);
        return box;
    }

    void WriteForm()
    {
        CDravikDoc form;
        form.InitDefaults(&workspace_, 1);
        form.ListOf<CFormBox>().AddTail(SizedBox());
        form.DataSettings.dataFileName = Wide("Data/people.csv");
        ASSERT_TRUE(SaveDesignFile(form, Wide("card.dtd")));
    }

    void OpenForm()
    {
        ASSERT_EQ(LoadDesignFile(Doc(), Wide("card.dtd")), DesignLoadResult::Loaded);
        Doc().DocumentPath = Wide("card.dtd");  // as opening it in a window does
        // A 3.5 x 2 inch card.
        Doc().PageSetup.pageWidth = value_unit{};
        Doc().PageSetup.pageHeight = value_unit{};
        Doc().PageSetup.pageWidthDots = 1050;
        Doc().PageSetup.pageHeightDots = 600;
        view_.SetDocument(&Doc());
        Doc().SetFirstView(&view_);
        ASSERT_EQ(Doc().RebindDataAfterLoad(workspace_), 1);
        ASSERT_EQ(Doc().DataState.recordCount, 6);
        // Four up on a Letter sheet.
        job_.name = u"Cards";
        job_.dataFileName = Wide("Data/people.csv");
        job_.multiUp = true;
        job_.rows = 2;
        job_.columns = 2;
        job_.pageSetup.pageWidthDots = 2550;
        job_.pageSetup.pageHeightDots = 3300;
        job_.pageSetup.flags |= MultiUpSettings_record::kPageCodeGiven;
        workspace_.m_VplJob = &job_;
    }

    // The file chosen, then the boxes of the run answered in order.
    void RunCommand(const CString& output, std::initializer_list<int> answers)
    {
        host_.AnswerFileDialog({output}, 1);
        for (int answer : answers)
            host_.AnswerMessageBox(answer);
        CreatePDF(view_, WriteNameAtUp);
    }

    static int PageCount(const std::filesystem::path& pdf)
    {
        const std::string info = pdftest::RunCommand("pdfinfo " + Quote(pdf)).output;
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    static std::string PageText(const std::filesystem::path& pdf, int page)
    {
        const std::string n = std::to_string(page);
        return pdftest::RunCommand("pdftotext -f " + n + " -l " + n + " " + Quote(pdf) + " -").output;
    }

    // Dark pixels of a page's area (points from the top left), drawn at 72 dpi.
    int DarkPixels(const std::filesystem::path& pdf, int page, int x, int y, int width, int height) const
    {
        const std::string n = std::to_string(page);
        const auto prefix = folder_ / "area";
        pdftest::RunCommand("pdftoppm -gray -r 72 -singlefile -f " + n + " -l " + n + " -x " + std::to_string(x) +
                            " -y " + std::to_string(y) + " -W " + std::to_string(width) + " -H " +
                            std::to_string(height) + " " + Quote(pdf) + " " + Quote(prefix));
        std::ifstream in(prefix.string() + ".pgm", std::ios::binary);
        std::string magic;
        int w = 0, h = 0, maximum = 0;
        in >> magic >> w >> h >> maximum;
        in.get();
        int dark = 0;
        for (int i = 0; i < w * h && in; ++i)
            dark += in.get() < 128 ? 1 : 0;
        return magic == "P5" ? dark : -1;
    }
    // The box of a word on a page (points from the top left); all -1 when
    // the word is not there.
    static std::array<double, 2> WordCorner(const std::filesystem::path& pdf, int page, const std::string& word)
    {
        const std::string n = std::to_string(page);
        const std::string boxes =
            pdftest::RunCommand("pdftotext -bbox -f " + n + " -l " + n + " " + Quote(pdf) + " -").output;
        const size_t at = boxes.find(">" + word + "</word>");
        if (at == std::string::npos)
            return {-1, -1};
        const size_t open = boxes.rfind("<word", at);
        const auto value = [&](const std::string& name) {
            const size_t v = boxes.find(name + "=\"", open);
            return std::stod(boxes.substr(v + name.size() + 2));
        };
        return {value("xMin"), value("yMin")};
    }

    // A job of two forms a record, card and back, each page on its own: the
    // banner form filled from the first record in front, and a one-page PDF
    // inserted by the card's job condition on Cyd's record.
    void SetUpTwoFormJob()
    {
        std::filesystem::create_directories(folder_ / "Forms");
        for (const auto& [name, width] : {std::pair{"Forms/back.dtd", kBackBoxWidth},
                                          std::pair{"Forms/banner.dtd", kBannerBoxWidth}}) {
            CDravikDoc form;
            form.InitDefaults(&workspace_, 1);
            auto box = std::make_unique<CFormBox>();
            box->width = value_unit::Resolved(width, UnitInch);
            form.ListOf<CFormBox>().AddTail(std::move(box));
            ASSERT_TRUE(SaveDesignFile(form, Wide(name)));
        }
        WriteTextPagesPdf(folder_ / "Data/insert.pdf", {"Inserted"});
        job_.multiUp = false;
        job_.jobSets = {JobSet{u"Cards", {}}};
        job_.jobSets[0].forms.emplace_back().name = u"card.dtd";
        job_.jobSets[0].forms.emplace_back().name = u"back.dtd";
        job_condition when;
        when.SetCondition(u"NAME", u"=", u"Cyd", kCondOperand1Field);
        job_condition insert;
        insert.SetAction(kJobNextForm, u"", 0);
        platform::CopyToField(insert.action.extraText9, Wide("Data/insert.pdf"));
        when.children.Create().Add(insert);
        JobConditionTree tree;
        tree.Add(when);
        job_.jobSets[0].forms[0].jobConditions.push_back(tree);
        job_.sheet.banner.lines = {u"banner.dtd"};
        job_.sheet.banner.switches[0] = 1;  // "Print banner data"
    }
    // A duplex job of a card and a back form, 4-up.
    void SetUpDuplexJob()
    {
        std::filesystem::create_directories(folder_ / "Forms");
        const std::pair<const char*, int32_t> kinds[] = {
            {"back", kBackBoxWidth}, {"third", kThirdBoxWidth}, {"fourth", kFourthBoxWidth}};
        for (const auto& [name, width] : kinds) {
            CDravikDoc form;
            form.InitDefaults(&workspace_, 1);
            auto box = std::make_unique<CFormBox>();
            box->width = value_unit::Resolved(width, UnitInch);
            form.ListOf<CFormBox>().AddTail(std::move(box));
            ASSERT_TRUE(SaveDesignFile(form, Wide(std::string("Forms/") + name + ".dtd")));
        }
        job_.duplex = kJobDuplex;
        job_.jobSets = {JobSet{u"Cards", {}}};
        job_.jobSets[0].forms.emplace_back().name = u"card.dtd";
        job_.jobSets[0].forms.emplace_back().name = u"back.dtd";
    }
    void RunJob(const CString& output)
    {
        host_.AnswerFileDialog({output}, 1);
        host_.AnswerMessageBox(IDOK);  // the results
        CreatePDF(view_, WriteNameAndFormAtUp);
    }
    // Each page's words, page by page.
    static std::vector<std::string> PageWords(const std::filesystem::path& pdf)
    {
        std::vector<std::string> pages;
        for (int page = 1, count = PageCount(pdf); page <= count; ++page) {
            std::string words;
            std::istringstream text(PageText(pdf, page));
            for (std::string word; text >> word;)
                words += (words.empty() ? "" : " ") + word;
            pages.push_back(words);
        }
        return pages;
    }

    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    Workspace workspace_;
    std::filesystem::path folder_;
    // Made once the workspace is registered.
    std::unique_ptr<CDravikDoc> docHolder_;
    CView view_;
    CVplJob job_;
};

TEST_F(CreatePdfCommand, SixRecordsFourUpFillTwoLetterSheets)
{
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});  // the results

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Out/Cards.pdf.partial"));
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    const std::string info = pdftest::RunCommand("pdfinfo " + Quote(pdf)).output;
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;

    const struct {
        int page;
        std::vector<std::string> names;
        std::vector<std::string> absent;
    } sheets[] = {
        {1, {"Ann", "Bob", "Cyd", "Dot"}, {"Eve", "Fay"}},
        {2, {"Eve", "Fay"}, {"Ann", "Dot"}},
    };
    for (const auto& sheet : sheets) {
        const std::string text = PageText(pdf, sheet.page);
        for (const std::string& name : sheet.names)
            EXPECT_NE(text.find(name), std::string::npos) << "sheet " << sheet.page << ": " << text;
        for (const std::string& name : sheet.absent)
            EXPECT_EQ(text.find(name), std::string::npos) << "sheet " << sheet.page << ": " << text;
    }
    // The form's static content is captured once and placed on every up
    // that has a record: two blank positions on the second sheet.
    const std::string all = pdftest::RunCommand("pdftotext " + Quote(pdf) + " -").output;
    size_t cards = 0;
    for (size_t at = all.find("Card"); at != std::string::npos; at = all.find("Card", at + 1))
        ++cards;
    EXPECT_EQ(cards, 6u) << all;

    // The results box, and the document and frame as they were.
    ASSERT_FALSE(host_.MessageBoxes().empty());
    EXPECT_EQ(host_.MessageBoxes().back().request.text.substr(0, 22), u"PDF 'Cards.pdf' writte");
    EXPECT_EQ(Doc().ListOf<CFormBox>().Objects().size(), 1u);
    EXPECT_FALSE(workspace_.OutputRunActive);
    EXPECT_EQ(workspace_.LastPDFPath, Wide("Out/Cards.pdf"));
}

// The batch's command: the job names the file in the last output folder,
// and neither the save dialog nor any other dialog is shown.
// Opening a data file indexes its first 1,000 records only; the run takes
// every record of the file.
TEST_F(CreatePdfCommand, ADataFileLongerThanItsFirstIndexStepRunsToItsLastRecord)
{
    {
        std::ofstream data(folder_ / "Data/many.csv", std::ios::binary);
        data << "NAME,CITY\n";
        for (int i = 1; i <= 2345; ++i)
            data << "P" << i << ",Oslo\n";
    }
    Doc().DataSettings.dataFileName = Wide("Data/many.csv");
    job_.dataFileName = Wide("Data/many.csv");
    ASSERT_EQ(Doc().RebindDataAfterLoad(workspace_), 1);
    ASSERT_EQ(Doc().DataState.recordCount, 1000);

    RunCommand(Wide("Out/Many.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Many.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 587);  // 2,345 records 4-up
    const std::string last = PageText(pdf, 587);
    EXPECT_NE(last.find("P2345"), std::string::npos) << last;
    EXPECT_NE(PageText(pdf, 251).find("P1001"), std::string::npos);
}

TEST_F(CreatePdfCommand, WithSavedSettingsTheJobNamesTheFileAndNothingIsAsked)
{
    host_.AnswerMessageBox(IDOK);  // the results
    CreatePDFWithSavedSettings(view_, WriteNameAtUp);

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_TRUE(host_.FileDialogs().empty());
    EXPECT_TRUE(host_.Dialogs().empty());
    EXPECT_EQ(workspace_.LastPDFPath, Wide("Out/Cards.pdf"));
}

// A job name that is no file name proposes the name cleaned, and says what
// was taken out; the job keeps its name.
TEST_F(CreatePdfCommand, AJobNameWithCharactersNoFileNameTakesIsCleanedForTheFile)
{
    job_.name = u"Ca*rds";
    host_.AnswerMessageBox(IDOK);  // the removed characters
    host_.AnswerMessageBox(IDOK);  // the results
    CreatePDFWithSavedSettings(view_, WriteNameAtUp);

    EXPECT_TRUE(std::filesystem::exists(folder_ / "Out/Cards.pdf")) << testing::PrintToString(host_.Log());
    ASSERT_FALSE(host_.MessageBoxes().empty());
    EXPECT_NE(host_.MessageBoxes().front().request.text.find(u"Ca*rds"), CString::npos);
    EXPECT_EQ(job_.name, u"Ca*rds");
}

// Hidden planes leave their objects out of the PDF as well: the command says
// which, in the order Form, Data, Background, before it asks for the file.
TEST_F(CreatePdfCommand, HiddenViewPlanesAreNamedBeforeTheFileIsAsked)
{
    const struct {
        int planes;
        const char16_t* named;  // null: no warning
    } cases[] = {
        {kAllPlanesShown, nullptr},
        {kAllPlanesShown & ~kPlaneBackground, u"View planes [Background] have been disabled"},
        {kAllPlanesShown & ~(kPlaneStatic | kPlaneBackground), u"View planes [Form, Background] have been disabled"},
    };
    for (const auto& c : cases) {
        CDravikView design;
        design.SetDocument(&Doc());
        design.viewPlanes = c.planes;
        const size_t shown = host_.MessageBoxes().size();
        if (c.named != nullptr)
            host_.AnswerMessageBox(IDOK);
        host_.CancelFileDialog();  // nothing runs
        CreatePDF(design, WriteNameAtUp);
        if (c.named == nullptr) {
            EXPECT_EQ(host_.MessageBoxes().size(), shown) << c.planes;
        } else {
            ASSERT_EQ(host_.MessageBoxes().size(), shown + 1) << c.planes;
            const CString& text = host_.MessageBoxes()[shown].request.text;
            EXPECT_EQ(text.rfind(c.named, 0), 0u) << platform::Utf16ToUtf8(text);
        }
        design.SetDocument(nullptr);
    }
    EXPECT_EQ(host_.FileDialogs().size(), 3u);
    Doc().SetFirstView(&view_);
}

// Without a job the run makes one from the document for itself alone: one
// card a page, and no job left behind.
TEST_F(CreatePdfCommand, WithoutAJobTheDocumentRunsAsAJobOfItsOwn)
{
    workspace_.m_VplJob = nullptr;
    RunCommand(Wide("Out/Alone.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Alone.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 6);
    EXPECT_NE(PageText(pdf, 6).find("Fay"), std::string::npos);
    EXPECT_EQ(workspace_.m_VplJob, nullptr);
    EXPECT_FALSE(workspace_.CreatingPDF);
}

// A changed job is offered for saving first; closing the question runs
// nothing and leaves the document as it was.
TEST_F(CreatePdfCommand, ClosingTheQuestionOnChangedFormsRunsNothing)
{
    struct ClosingWindows : WindowRequests {
        CStringArray asked;
        std::optional<ModifiedPagesAnswer> AskModifiedPages(const CStringArray& names, bool) override
        {
            asked = names;
            return std::nullopt;  // Close
        }
    } windows;
    workspace_.SetWindows(&windows);
    Doc().JobChanged = 1;
    host_.AnswerFileDialog({Wide("Out/Cards.pdf")}, 1);
    CreatePDF(view_, WriteNameAtUp);
    workspace_.SetWindows(nullptr);

    EXPECT_EQ(windows.asked, (CStringArray{u"Cards.hvj"}));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Out/Cards.pdf"));
    EXPECT_EQ(Doc().JobChanged, 1);
    EXPECT_FALSE(workspace_.OutputRunActive);
    EXPECT_EQ(Doc().ListOf<CFormBox>().Objects().size(), 1u);
}

// Another data file chosen for the run is the one read; the document keeps
// its own afterwards.
TEST_F(CreatePdfCommand, ADataFileChosenForTheRunIsReadInPlaceOfTheDocuments)
{
    std::ofstream(folder_ / "Data/other.csv", std::ios::binary) << "NAME,CITY\nUlf,Riga\nVal,Baku\n";
    job_.dataFileName = Wide("Data/other.csv");
    const CString own = Doc().DataSettings.dataFileName;
    RunCommand(Wide("Out/Other.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Other.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 1);
    const std::string text = PageText(pdf, 1);
    EXPECT_NE(text.find("Ulf"), std::string::npos) << text;
    EXPECT_NE(text.find("Val"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ann"), std::string::npos) << text;
    EXPECT_EQ(Doc().DataSettings.dataFileName, own);
    EXPECT_EQ(Doc().DataState.recordCount, 6);
}

// A project's PDF named for the run gives the run its pages as data; the
// job the user goes on to edit and save keeps its own data source.
TEST_F(CreatePdfCommand, APdfTheProjectNamesForTheRunLeavesTheJobsDataAlone)
{
    Doc().Job = &job_;
    WriteTextPagesPdf(folder_ / "Data/pages.pdf", {"One", "Two"});
    workspace_.m_ProjectOpen = true;
    workspace_.ProjectDataFileName = Wide("Data/pages.pdf");
    const std::string before = job_.JobFileBytes();
    RunCommand(Wide("Out/Pages.pdf"), {IDOK});
    workspace_.m_ProjectOpen = false;

    EXPECT_FALSE(job_.imageData);
    EXPECT_TRUE(job_.imageSourceName.empty());
    EXPECT_EQ(job_.JobFileBytes(), before);
    EXPECT_EQ(Doc().JobChanged, 0);
    Doc().Job = nullptr;
}

// A run is marked active for its whole length, for the messages and for
// the data engine alike, and the marks go back however it ends.
TEST_F(CreatePdfCommand, TheRunIsMarkedActiveUntilItEndsHoweverItEnds)
{
    enum class End { Finished, Cancelled, Thrown };
    for (const End end : {End::Finished, End::Cancelled, End::Thrown}) {
        CancellingWindows cancelling;
        workspace_.SetWindows(end == End::Cancelled ? &cancelling : nullptr);
        host_.AnswerFileDialog({Wide("Out/Marks" + std::to_string(static_cast<int>(end)) + ".pdf")}, 1);
        host_.AnswerMessageBox(end == End::Cancelled ? IDNO : IDOK);
        std::vector<std::pair<bool, bool>> marks;
        const auto composer = [&](CPDFGenerator& generator, OCArray<s_FormArrayElements>& order, int formIndex) {
            marks.emplace_back(workspace_.OutputRunActive, workspace_.m_DataState.outputRunActive);
            if (end == End::Thrown && formIndex < 0)
                throw std::runtime_error("composer");
            return WriteNameAtUp(generator, order, formIndex);
        };
        if (end == End::Thrown)
            EXPECT_THROW(CreatePDF(view_, composer), std::runtime_error) << testing::PrintToString(host_.Log());
        else
            CreatePDF(view_, composer);

        ASSERT_FALSE(marks.empty()) << static_cast<int>(end);
        for (const auto& [frameMark, dataMark] : marks) {
            EXPECT_TRUE(frameMark);
            EXPECT_TRUE(dataMark) << "the data engine took the run for the windows' work";
        }
        EXPECT_FALSE(workspace_.OutputRunActive) << static_cast<int>(end) << testing::PrintToString(host_.Log());
        EXPECT_FALSE(workspace_.m_DataState.outputRunActive) << static_cast<int>(end);
    }
    workspace_.SetWindows(nullptr);
}

// A run over data whose title repeats a name makes the name unique and
// goes on: nothing asks in the middle of a run.
TEST_F(CreatePdfCommand, ARunsDataWithARepeatedFieldNameAsksNothing)
{
    std::ofstream(folder_ / "Data/twice.csv", std::ios::binary) << "NAME,CITY,CITY\nUlf,Riga,Oslo\nVal,Baku,Rome\n";
    job_.dataFileName = Wide("Data/twice.csv");
    RunCommand(Wide("Out/Twice.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Twice.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_NE(PageText(pdf, 1).find("Val"), std::string::npos);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u) << testing::PrintToString(host_.Log());
    EXPECT_EQ(host_.MessageBoxes()[0].request.text.substr(0, 20), u"PDF 'Twice.pdf' writ");
}

// The run reads its records for itself: the record the windows show is the
// one they showed before it, not the run's last, and the document's data
// box shows it again.
TEST_F(CreatePdfCommand, TheRunLeavesTheRecordTheWindowsShow)
{
    workspace_.m_VplJob = nullptr;
    auto* box = Doc().ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>());
    text_data_record name;
    name.flags = text_data_record::kHardLineEnd;
    name.text = u"$$NAME.";
    name.length = static_cast<uint16_t>(name.text.size());
    box->runs.Add(name);
    PutTestFont(Doc(), 1, {});
    DocumentRecord record(Doc(), workspace_);
    record.Walk().GoTo(1);
    MergeDataIntoDataBox(record.Fields(), record.Conditions(), Doc().WindowMerged(), *box, false);
    const RecordValues shown = workspace_.m_ShownRecord.values;
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown[0], u"Bob");
    const auto showsBob = [](const CFormDataBox& shownBox, const MergedRecord& merged) {
        const OCArray<text_data_record>* runs = merged.Find(shownBox);
        return runs != nullptr && runs->GetSize() > 0 && (*runs)[0].text.find(u"Bob") != std::u16string::npos;
    };
    ASSERT_TRUE(showsBob(*box, Doc().WindowMerged()));
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    ASSERT_TRUE(std::filesystem::exists(folder_ / "Out/Cards.pdf")) << testing::PrintToString(host_.Log());
    EXPECT_EQ(workspace_.m_ShownRecord.values, shown);
    const std::vector<CFormDataBox*> boxes = Doc().ListOf<CFormDataBox>().Objects();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(showsBob(*boxes.front(), Doc().WindowMerged()));
}

// A hidden background plane would leave background images out: the run asks
// to show it, and a Yes keeps it shown in the view afterwards.
TEST_F(CreatePdfCommand, TheRunOffersToShowAHiddenBackgroundPlane)
{
    for (const int answer : {IDYES, IDNO}) {
        CDravikView design;
        design.SetDocument(&Doc());
        design.viewPlanes = kAllPlanesShown & ~kPlaneBackground;
        const size_t shown = host_.MessageBoxes().size();
        host_.AnswerMessageBox(IDOK);  // the hidden planes named
        const std::string name = answer == IDYES ? "Out/Shown.pdf" : "Out/Hidden.pdf";
        host_.AnswerFileDialog({Wide(name)}, 1);
        host_.AnswerMessageBox(answer);
        host_.AnswerMessageBox(IDOK);  // the results
        CreatePDF(design, WriteNameAtUp);
        design.SetDocument(nullptr);

        ASSERT_GE(host_.MessageBoxes().size(), shown + 3) << testing::PrintToString(host_.Log());
        ASSERT_EQ(host_.PendingSteps(), 0u) << testing::PrintToString(host_.Log());
        EXPECT_EQ(host_.MessageBoxes()[shown + 1].request.text.rfind(u"Disabled \"View Background Plane\"", 0), 0u);
        EXPECT_EQ((design.viewPlanes & kPlaneBackground) != 0, answer == IDYES);
        EXPECT_TRUE(std::filesystem::exists(folder_ / name));
    }
    Doc().SetFirstView(&view_);
}

// The PDF font map is read at the start of every run, so an edit between
// runs counts.
TEST_F(CreatePdfCommand, EachRunReadsThePdfFontMapAgain)
{
    std::ofstream(folder_ / "PDFFONTMAP.TBL", std::ios::binary) << "Helvetica-Bold,HE,0,10\n";
    host_.AnswerMessageBox(IDOK);  // the results
    CreatePDFWithSavedSettings(view_, WriteNameAtUp);
    ASSERT_EQ(workspace_.m_FontTables.pdfFontMap.size(), 1u) << testing::PrintToString(host_.Log());

    std::ofstream(folder_ / "PDFFONTMAP.TBL", std::ios::binary | std::ios::app) << "Times-Roman,TI\n";
    host_.AnswerMessageBox(IDOK);
    CreatePDFWithSavedSettings(view_, WriteNameAtUp);
    EXPECT_EQ(workspace_.m_FontTables.pdfFontMap.size(), 2u);
}

TEST_F(CreatePdfCommand, APageTheJobsConditionsNameJoinsTheRunNotTheJob)
{
    {
        CDravikDoc extra;
        extra.InitDefaults(&workspace_, 1);
        extra.ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
        std::filesystem::create_directories(folder_ / "Forms");
        ASSERT_TRUE(SaveDesignFile(extra, Wide("Forms/extra.dtd")));
    }
    job_.jobSets.push_back(JobSet{u"Cards", {}});
    job_.jobSets[0].forms.emplace_back().name = u"card.dtd";
    job_.additionalPages.emplace_back().name = u"extra.dtd";
    // Each run composes both forms for each record, and each leaves the job
    // with its one form.
    for (int run = 1; run <= 2; ++run) {
        host_.AnswerMessageBox(IDOK);  // the results
        CreatePDFWithSavedSettings(view_, WriteNameAtUp);
        ASSERT_EQ(job_.jobSets.size(), 1u);
        EXPECT_EQ(job_.jobSets[0].forms.size(), 1u) << "run " << run;
        EXPECT_EQ(PageCount(folder_ / "Out/Cards.pdf"), 3) << testing::PrintToString(host_.Log());
    }
}

TEST_F(CreatePdfCommand, TheGeneratorComposesTheFormItselfWithoutATestComposer)
{
    host_.AnswerFileDialog({Wide("Out/Own.pdf")}, 1);
    host_.AnswerMessageBox(IDOK);
    CreatePDF(view_);

    const auto pdf = folder_ / "Out/Own.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    EXPECT_EQ(PageCount(pdf), 2);
}

// The run's text settings come from the preferences: kerning, the
// alternative QR Code encoder, font-based barcodes, the default font and
// its code page.
TEST_F(CreatePdfCommand, TheRunTakesItsTextSettingsFromThePreferences)
{
    workspace_.m_Preferences.OptionWords[2] |= 1u << 8 | 1u << 20;
    workspace_.m_Preferences.OptionWords[3] |= 1u << 11;
    workspace_.m_PdfDefaultFont = u"Times";
    workspace_.m_PdfDefaultCodePage = 1250;
    std::optional<CPDFGenerator::TextRunSettings> seen;
    host_.AnswerFileDialog({Wide("Out/Prefs.pdf")}, 1);
    host_.AnswerMessageBox(IDOK);
    CreatePDF(view_, [&seen](CPDFGenerator& generator, OCArray<s_FormArrayElements>& order, int formIndex) {
        if (!seen)
            seen = generator.textRun;
        return WriteNameAtUp(generator, order, formIndex);
    });
    ASSERT_TRUE(seen) << testing::PrintToString(host_.Log());
    EXPECT_TRUE(seen->kerningEnabled);
    EXPECT_TRUE(seen->altQRCodeEncoder);
    EXPECT_TRUE(seen->fontBasedBarcodes);
    EXPECT_EQ(seen->defaultFontName, u"Times");
    EXPECT_EQ(seen->defaultCodePage, 1250u);
    EXPECT_TRUE(seen->findInstalledType1Font);
}

// A formula's error during the run goes to the run's log, not to a box per
// record that stops the run until someone answers it.
TEST_F(CreatePdfCommand, AFormulasErrorDuringTheRunIsLoggedNotShown)
{
    host_.AnswerFileDialog({Wide("Out/Formula.pdf")}, 1);
    host_.AnswerMessageBox(IDOK);  // the results
    size_t logged = 0;
    workspace_.RunLogListener = [&logged](const CStringArray& lines) { logged = lines.size(); };
    int evaluated = 0;
    CreatePDF(view_, [&evaluated](CPDFGenerator& generator, OCArray<s_FormArrayElements>& order, int formIndex) {
        if (formIndex < 0) {
            generator.recordFields->Evaluate(u"7/0", false, nullptr);
            ++evaluated;
        }
        return WriteNameAtUp(generator, order, formIndex);
    });

    ASSERT_EQ(evaluated, 6);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Out/Formula.pdf")) << testing::PrintToString(host_.Log());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u) << testing::PrintToString(host_.Log());
    EXPECT_EQ(host_.MessageBoxes()[0].request.text.substr(0, 22), u"PDF 'Formula.pdf' writ");
    EXPECT_EQ(logged, 6u) << "one line a record, stamped with its record";
}

// The form's static content is captured from a page of its own: nothing of
// it is left in the sheet's margin, where the first up would lie without one.
TEST_F(CreatePdfCommand, TheFormsStaticContentIsNotLeftOnTheFirstSheet)
{
    // A framed box an inch square, a tenth of an inch into the card.
    auto box = std::make_unique<CFormBox>();
    box->x = value_unit::Resolved(30000, UnitInch);
    box->y = value_unit::Resolved(30000, UnitInch);
    box->width = value_unit::Resolved(300000, UnitInch);
    box->height = value_unit::Resolved(300000, UnitInch);
    box->borderWidth = 8;
    Doc().ListOf<CFormBox>().AddTail(std::move(box));
    JobMultiUpSettings& multiUp = job_.sheet.multiUp;
    multiUp.measures[0] = multiUp.measures[2] = 225000;
    multiUp.measures[1] = multiUp.measures[3] = 1050000;
    host_.AnswerFileDialog({Wide("Out/Own.pdf")}, 1);
    host_.AnswerMessageBox(IDOK);
    CreatePDF(view_);

    const auto pdf = folder_ / "Out/Own.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(DarkPixels(pdf, 1, 0, 0, 54, 252), 0);
    EXPECT_GT(DarkPixels(pdf, 1, 54, 252, 100, 100), 0);
}

// The generator's own composition of an upside-down form: the whole page,
// its static box with it, is turned about the cell's centre, so the box a
// tenth of an inch in from the card's top left stands in from its bottom
// right (the copies are not turned again on their own).
TEST_F(CreatePdfCommand, AnUpsideDownFormsComposedPageIsTurnedAboutItsCellsCentre)
{
    auto box = std::make_unique<CFormBox>();
    box->x = value_unit::Resolved(30000, UnitInch);
    box->y = value_unit::Resolved(30000, UnitInch);
    box->width = value_unit::Resolved(300000, UnitInch);
    box->height = value_unit::Resolved(300000, UnitInch);
    box->borderWidth = 8;
    Doc().ListOf<CFormBox>().AddTail(std::move(box));
    JobMultiUpSettings& multiUp = job_.sheet.multiUp;
    multiUp.measures[0] = multiUp.measures[2] = 225000;
    multiUp.measures[1] = multiUp.measures[3] = 1050000;
    Doc().PageSetup.SetOrientation(2);
    host_.AnswerFileDialog({Wide("Out/Turned.pdf")}, 1);
    host_.AnswerMessageBox(IDOK);
    CreatePDF(view_);

    const auto pdf = folder_ / "Out/Turned.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    // The first cell spans 54..306 across and 252..396 down (points).
    EXPECT_EQ(DarkPixels(pdf, 1, 56, 254, 20, 20), 0) << "the top left corner of the cell is empty";
    EXPECT_GT(DarkPixels(pdf, 1, 222, 312, 80, 80), 0) << "the box stands at the bottom right";
}

TEST_F(CreatePdfCommand, ASplitEverySheetSavesNumberedPartsEachWithItsOwnRecords)
{
    job_.options.splitMode = 1;  // "Page Number"
    job_.options.splitPages = 1;
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto first = folder_ / "Out/Cards1.pdf";
    const auto second = folder_ / "Out/Cards2.pdf";
    ASSERT_TRUE(std::filesystem::exists(first)) << testing::PrintToString(host_.Log());
    ASSERT_TRUE(std::filesystem::exists(second));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Out/Cards.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Out/Cards3.pdf"));
    for (const auto& part : {first, second}) {
        EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(part)).status, 0);
        EXPECT_EQ(PageCount(part), 1);
    }
    // Each part's document captured the form's content anew.
    EXPECT_NE(PageText(first, 1).find("Dot"), std::string::npos);
    EXPECT_NE(PageText(first, 1).find("Card"), std::string::npos);
    const std::string secondText = PageText(second, 1);
    EXPECT_NE(secondText.find("Fay"), std::string::npos) << secondText;
    EXPECT_NE(secondText.find("Card"), std::string::npos) << secondText;
    EXPECT_EQ(secondText.find("Ann"), std::string::npos) << secondText;

    ASSERT_FALSE(host_.MessageBoxes().empty());
    const auto& results = host_.MessageBoxes().back().request;
    EXPECT_EQ(results.text.substr(0, 31), u"2 PDFs written successfully in ");
    EXPECT_EQ(results.caption, u"Torvanis - Cards2.pdf");
}

TEST_F(CreatePdfCommand, ABookletPutsTheCardsTwoUpInSaddleStitchOrder)
{
    job_.multiUp = false;
    job_.options.pdfImposition = true;  // booklet
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    // Six cards and two blank pages on four Letter sides: (8|1), (2|7),
    // (6|3), (4|5).
    EXPECT_EQ(PageCount(pdf), 4);
    const std::string info = pdftest::RunCommand("pdfinfo " + Quote(pdf)).output;
    EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
    const struct {
        int page;
        std::vector<std::string> leftToRight;
    } sides[] = {{1, {"Ann"}}, {2, {"Bob"}}, {3, {"Fay", "Cyd"}}, {4, {"Dot", "Eve"}}};
    for (const auto& side : sides) {
        const std::string n = std::to_string(side.page);
        const std::string text =
            pdftest::RunCommand("pdftotext -layout -f " + n + " -l " + n + " " + Quote(pdf) + " -").output;
        size_t from = 0;
        for (const std::string& name : side.leftToRight) {
            const size_t at = text.find(name, from);
            ASSERT_NE(at, std::string::npos) << "side " << side.page << ": " << text;
            from = at;
        }
    }
}

// Duplex output of a form without a back of its own: each record's page is
// followed by a blank back, so three records give six pages.
TEST_F(CreatePdfCommand, ADuplexFormWithoutABackGetsBlankBacks)
{
    job_.multiUp = false;
    job_.duplex = kJobDuplex;
    workspace_.PageRangeKind = 2;
    workspace_.RecordRangeStart = 1;
    workspace_.RecordRangeEnd = 3;
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    ASSERT_EQ(PageCount(pdf), 6);
    const char* fronts[] = {"Ann", "Bob", "Cyd"};
    for (int page = 1; page <= 6; ++page) {
        const std::string text = PageText(pdf, page);
        if (page % 2 == 0)
            EXPECT_EQ(text.find_first_not_of(" \n\f"), std::string::npos) << "back " << page << ": " << text;
        else
            EXPECT_NE(text.find(fronts[page / 2]), std::string::npos) << "front " << page << ": " << text;
    }
}

// Without imposition a record's forms follow one another, front and back:
// a set of three forms ends on a front, which gets a blank back so that the
// next record starts on a front.
TEST_F(CreatePdfCommand, ADuplexSetOfThreeFormsGetsABlankBackPerRecord)
{
    SetUpDuplexJob();
    job_.multiUp = false;
    job_.jobSets[0].forms.emplace_back().name = u"third.dtd";
    workspace_.PageRangeKind = 2;
    workspace_.RecordRangeStart = 1;
    workspace_.RecordRangeEnd = 2;
    RunJob(Wide("Out/Sets.pdf"));

    const auto pdf = folder_ / "Out/Sets.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageWords(pdf), (std::vector<std::string>{"Ann:card", "Ann:back", "Ann:third", "", "Bob:card",
                                                        "Bob:back", "Bob:third", ""}));
}

// A duplex job of a card and a back form, 4-up: each front sheet is
// followed by its back, composed with the back form, each record's back
// lying behind its front (the columns mirrored); the last sheet's two
// empty cells stay empty on both sides.
TEST_F(CreatePdfCommand, ADuplexJobPutsEachFrontsRecordsOnItsBackBehindThem)
{
    SetUpDuplexJob();
    RunJob(Wide("Out/Duplex.pdf"));

    const auto pdf = folder_ / "Out/Duplex.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    // Sheets of 2 x 2 cells of 306 x 396 points.
    struct Up {
        const char* word;
        int column;
        int row;
    };
    const std::vector<std::vector<Up>> sides = {
        {{"Ann:card", 0, 0}, {"Bob:card", 1, 0}, {"Cyd:card", 0, 1}, {"Dot:card", 1, 1}},
        {{"Ann:back", 1, 0}, {"Bob:back", 0, 0}, {"Cyd:back", 1, 1}, {"Dot:back", 0, 1}},
        {{"Eve:card", 0, 0}, {"Fay:card", 1, 0}},
        {{"Eve:back", 1, 0}, {"Fay:back", 0, 0}},
    };
    const std::vector<std::string> words = PageWords(pdf);
    ASSERT_EQ(words.size(), sides.size()) << testing::PrintToString(words);
    for (size_t side = 0; side < sides.size(); ++side) {
        const int page = static_cast<int>(side) + 1;
        EXPECT_EQ(std::count(words[side].begin(), words[side].end(), ':'),
                  static_cast<std::ptrdiff_t>(sides[side].size()))
            << "side " << page << ": " << words[side];
        for (const Up& up : sides[side]) {
            const auto corner = WordCorner(pdf, page, up.word);
            EXPECT_GE(corner[0], 0) << "side " << page << " " << up.word << ": " << words[side];
            EXPECT_EQ(corner[0] > 306, up.column == 1) << "side " << page << " " << up.word;
            EXPECT_EQ(corner[1] > 396, up.row == 1) << "side " << page << " " << up.word;
        }
    }
}

// Duplex sheets of sets of forms: each record's pages alternate front and
// back at its cell, a set of three or four forms taking two sheets (the
// last back of three left blank); a job condition that skips a form moves
// the record's next form onto that side and leaves its cell empty on the
// sides it no longer needs; Z-sort and line stacks choose each front's
// records, and the back shows them behind their fronts. Sides as the words
// of each page, sorted.
struct DuplexSetCase {
    const char* label;
    std::vector<const char*> moreForms;
    bool skipBackForBob;
    int16_t stackSetting;
    std::vector<std::string> sides;
};

class DuplexSetSheets : public CreatePdfCommand, public testing::WithParamInterface<DuplexSetCase> {};

TEST_P(DuplexSetSheets, KeepEachRecordsPagesAtItsCell)
{
    const DuplexSetCase& c = GetParam();
    SetUpDuplexJob();
    for (const char* name : c.moreForms)
        job_.jobSets[0].forms.emplace_back().name = platform::Utf8ToUtf16(name);
    job_.stackSetting = c.stackSetting;
    if (c.skipBackForBob) {
        job_condition when;
        when.SetCondition(u"NAME", u"=", u"Bob", kCondOperand1Field);
        job_condition skip;
        skip.SetAction(kJobSkipTo, u"third.dtd", 0);
        when.children.Create().Add(skip);
        JobConditionTree tree;
        tree.Add(when);
        job_.jobSets[0].forms[1].jobConditions.push_back(tree);
    }
    RunJob(Wide("Out/Sets.pdf"));

    const auto pdf = folder_ / "Out/Sets.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    std::vector<std::string> sides;
    for (const std::string& page : PageWords(pdf)) {
        std::vector<std::string> words;
        std::istringstream in(page);
        for (std::string word; in >> word;)
            words.push_back(word);
        std::sort(words.begin(), words.end());
        std::string side;
        for (const std::string& word : words)
            side += (side.empty() ? "" : " ") + word;
        sides.push_back(side);
    }
    EXPECT_EQ(sides, c.sides);
}

INSTANTIATE_TEST_SUITE_P(
    RecordOrder, DuplexSetSheets,
    testing::Values(
        DuplexSetCase{"ThreeForms",
                      {"third.dtd"},
                      false,
                      0,
                      {"Ann:card Bob:card Cyd:card Dot:card", "Ann:back Bob:back Cyd:back Dot:back",
                       "Ann:third Bob:third Cyd:third Dot:third", "", "Eve:card Fay:card", "Eve:back Fay:back",
                       "Eve:third Fay:third", ""}},
        DuplexSetCase{"FourForms",
                      {"third.dtd", "fourth.dtd"},
                      false,
                      0,
                      {"Ann:card Bob:card Cyd:card Dot:card", "Ann:back Bob:back Cyd:back Dot:back",
                       "Ann:third Bob:third Cyd:third Dot:third", "Ann:fourth Bob:fourth Cyd:fourth Dot:fourth",
                       "Eve:card Fay:card", "Eve:back Fay:back", "Eve:third Fay:third", "Eve:fourth Fay:fourth"}},
        DuplexSetCase{"AConditionSkipsBobsBackForm",
                      {"third.dtd"},
                      true,
                      0,
                      {"Ann:card Bob:card Cyd:card Dot:card", "Ann:back Bob:third Cyd:back Dot:back",
                       "Ann:third Cyd:third Dot:third", "", "Eve:card Fay:card", "Eve:back Fay:back",
                       "Eve:third Fay:third", ""}},
        DuplexSetCase{"ZSortStackOfTwo",
                      {},
                      false,
                      2,
                      {"Ann:card Cyd:card Eve:card", "Ann:back Cyd:back Eve:back", "Bob:card Dot:card Fay:card",
                       "Bob:back Dot:back Fay:back"}},
        DuplexSetCase{"ZSortStackOfTwoWithThreeForms",
                      {"third.dtd"},
                      false,
                      2,
                      {"Ann:card Cyd:card Eve:card", "Ann:back Cyd:back Eve:back", "Ann:third Cyd:third Eve:third",
                       "", "Bob:card Dot:card Fay:card", "Bob:back Dot:back Fay:back",
                       "Bob:third Dot:third Fay:third", ""}},
        DuplexSetCase{"LineStack",
                      {},
                      false,
                      -1,
                      {"Ann:card Bob:card Eve:card Fay:card", "Ann:back Bob:back Eve:back Fay:back",
                       "Cyd:card Dot:card", "Cyd:back Dot:back"}}),
    [](const testing::TestParamInfo<DuplexSetCase>& info) { return std::string(info.param.label); });

// A PDF that a job condition inserts on a duplex sheet follows the pages
// made so far: the sheet's front and the back its first record's walk made,
// so the inserted page never parts a front from its back.
TEST_F(CreatePdfCommand, APdfInsertedOnADuplexSheetFollowsThatSheetsSides)
{
    SetUpDuplexJob();
    WriteTextPagesPdf(folder_ / "Data/insert.pdf", {"Inserted"});
    job_condition when;
    when.SetCondition(u"NAME", u"=", u"Cyd", kCondOperand1Field);
    job_condition insert;
    insert.SetAction(kJobNextForm, u"", 0);
    platform::CopyToField(insert.action.extraText9, Wide("Data/insert.pdf"));
    when.children.Create().Add(insert);
    JobConditionTree tree;
    tree.Add(when);
    job_.jobSets[0].forms[0].jobConditions.push_back(tree);
    RunJob(Wide("Out/Inserted.pdf"));

    const auto pdf = folder_ / "Out/Inserted.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    const std::vector<std::string> words = PageWords(pdf);
    ASSERT_EQ(words.size(), 5u) << testing::PrintToString(words);
    const std::pair<int, const char*> pages[] = {
        {0, "Ann:card"}, {1, "Ann:back"}, {2, "Inserted"}, {3, "Eve:card"}, {4, "Eve:back"}};
    for (const auto& [page, word] : pages)
        EXPECT_NE(words[static_cast<size_t>(page)].find(word), std::string::npos)
            << "page " << page + 1 << ": " << words[static_cast<size_t>(page)];
    // Dot, after the insertion, still goes on the first sheet.
    EXPECT_NE(words[0].find("Dot:card"), std::string::npos) << words[0];
    EXPECT_NE(words[1].find("Dot:back"), std::string::npos) << words[1];
}

// A split after every page waits for the back: each part is a front and
// its back.
TEST_F(CreatePdfCommand, ASplitDuplexJobEndsEachPartWithABack)
{
    SetUpDuplexJob();
    job_.options.splitMode = 1;  // "Page Number"
    job_.options.splitPages = 1;
    RunJob(Wide("Out/Duplex.pdf"));

    std::vector<std::vector<std::string>> parts;
    for (int part = 1; std::filesystem::exists(folder_ / ("Out/Duplex" + std::to_string(part) + ".pdf")); ++part)
        parts.push_back(PageWords(folder_ / ("Out/Duplex" + std::to_string(part) + ".pdf")));
    EXPECT_EQ(parts, (std::vector<std::vector<std::string>>{
                         {"Ann:card Bob:card Cyd:card Dot:card", "Bob:back Ann:back Dot:back Cyd:back"},
                         {"Eve:card Fay:card", "Fay:back Eve:back"}}))
        << testing::PrintToString(host_.Log());
}

TEST_F(CreatePdfCommand, TheWholeRunIsAlsoWrittenAsOneFile)
{
    job_.options.splitMode = 1;
    job_.options.splitPages = 1;
    job_.options.pdfNonSplit = true;  // "Also Create Non-Split PDF"
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto whole = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(whole)) << testing::PrintToString(host_.Log());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Out/Cards1.pdf"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Out/Cards2.pdf"));
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(whole)).status, 0);
    EXPECT_EQ(PageCount(whole), 2);
    EXPECT_NE(PageText(whole, 1).find("Ann"), std::string::npos);
    EXPECT_NE(PageText(whole, 2).find("Fay"), std::string::npos);
}

TEST_F(CreatePdfCommand, ASelectedRecordRangeFillsOneSheet)
{
    workspace_.PageRangeKind = 2;
    workspace_.RecordRangeStart = 2;
    workspace_.RecordRangeEnd = 5;
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 1);
    const std::string text = PageText(pdf, 1);
    for (const char* name : {"Bob", "Cyd", "Dot", "Eve"})
        EXPECT_NE(text.find(name), std::string::npos) << text;
    for (const char* name : {"Ann", "Fay"})
        EXPECT_EQ(text.find(name), std::string::npos) << text;
}

TEST_F(CreatePdfCommand, AnImposedJobWithoutPaperWritesNothingAndSaysSo)
{
    job_.pageSetup.flags &= ~MultiUpSettings_record::kPageCodeGiven;
    RunCommand(Wide("Out/Cards.pdf"), {});

    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "Out"));
    EXPECT_TRUE(host_.MessageBoxes().empty()) << testing::PrintToString(host_.Log());
    std::ifstream log(folder_ / "Kestrix-MiravelMax.err");
    std::string line;
    std::getline(log, line);
    EXPECT_NE(line.find("Paper size and orientation needs to be defined; Job not created"), std::string::npos)
        << line;
    EXPECT_FALSE(std::getline(log, line));
}

// The job's margins place the ups on the sheet (here centred: 225 dots at
// the sides, 1,050 at top and bottom), and its crop marks are drawn at the
// cut lines outside the ups, on a full sheet and on the last, part-filled one.
TEST_F(CreatePdfCommand, TheJobsMarginsPlaceTheUpsAndItsCropMarksAreDrawnOutsideThem)
{
    JobMultiUpSettings& multiUp = job_.sheet.multiUp;
    multiUp.measures[0] = multiUp.measures[2] = 225000;
    multiUp.measures[1] = multiUp.measures[3] = 1050000;
    job_.options.cropMarks.on = true;
    job_.options.cropMarks.length = 100;
    job_.options.cropMarks.edgeOffset = 5;
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    ASSERT_EQ(PageCount(pdf), 2);
    // The composer writes the name 10 points right of the up's corner:
    // 225 dots are 54 points, 1,050 dots 252 points, an up 252 x 144.
    const struct {
        int page;
        const char* name;
        double left;
        double top;
    } names[] = {{1, "Ann", 64, 252}, {1, "Bob", 316, 252}, {1, "Cyd", 64, 396}, {2, "Fay", 316, 252}};
    for (const auto& n : names) {
        const std::array<double, 2> corner = WordCorner(pdf, n.page, n.name);
        EXPECT_NEAR(corner[0], n.left, 1.0) << n.name;
        EXPECT_GT(corner[1], n.top) << n.name;
        EXPECT_LT(corner[1], n.top + 144) << n.name;
    }
    // Above the first column's left cut line, and below the last column's
    // right one (558, 540): marks, on both sheets; none inside the margin
    // away from the cut lines.
    for (const int page : {1, 2}) {
        EXPECT_GT(DarkPixels(pdf, page, 48, 220, 12, 28), 0) << "sheet " << page;
        EXPECT_GT(DarkPixels(pdf, page, 552, 544, 12, 28), 0) << "sheet " << page;
        EXPECT_EQ(DarkPixels(pdf, page, 120, 200, 100, 40), 0) << "sheet " << page;
    }
}

// Data that gives no record, from a file of field names only or a data file
// that is not bound: the run says that it made nothing.
TEST_F(CreatePdfCommand, DataWithoutRecordsWritesNothingAndSaysSo)
{
    std::ofstream(folder_ / "Data/names.csv", std::ios::binary) << "NAME,CITY\n";
    const struct {
        const char* what;
        bool bound;
    } cases[] = {{"field names only", true}, {"not bound", false}};
    for (const auto& c : cases) {
        const size_t shown = host_.MessageBoxes().size();
        if (c.bound) {
            Doc().DataSettings.dataFileName = Wide("Data/names.csv");
            job_.dataFileName = Wide("Data/names.csv");
            Doc().RebindDataAfterLoad(workspace_);
        } else {
            Doc().CloseDataFile();
            Doc().DataState.recordCount = 0;
        }
        ASSERT_EQ(Doc().DataState.recordCount, 0) << c.what;
        RunCommand(Wide("Out/Cards.pdf"), {IDOK});

        EXPECT_TRUE(std::filesystem::is_empty(folder_ / "Out")) << c.what;
        ASSERT_EQ(host_.MessageBoxes().size(), shown + 1) << c.what << testing::PrintToString(host_.Log());
        EXPECT_EQ(host_.MessageBoxes()[shown].request.text, u"No PDF file created") << c.what;
    }
}

// A status line no one would see is not made; the bar moves all the same.
TEST_F(CreatePdfCommand, StatusLinesAreMadeOnlyWhereTheyAreSeen)
{
    for (const bool shown : {true, false}) {
        NotingWindows windows(shown);
        workspace_.SetWindows(&windows);
        RunCommand(Wide(shown ? "Out/Shown.pdf" : "Out/Unseen.pdf"), {IDOK});
        workspace_.SetWindows(nullptr);

        EXPECT_FALSE(windows.positions.empty()) << shown;
        EXPECT_EQ(windows.lines.empty(), !shown) << testing::PrintToString(host_.Log());
    }
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Out/Unseen.pdf"));
}

TEST_F(CreatePdfCommand, CancelledWithoutSavingLeavesNoFile)
{
    CancellingWindows windows;
    workspace_.SetWindows(&windows);
    RunCommand(Wide("Out/Cards.pdf"), {IDNO});  // "save the partial document?"

    ASSERT_EQ(host_.MessageBoxes().size(), 1u) << testing::PrintToString(host_.Log());
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"User cancelled PDF creation; save the partial document?");
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "Out"));
}

TEST_F(CreatePdfCommand, CancelledAndSavedKeepsTheSheetsMade)
{
    CancellingWindows windows;
    workspace_.SetWindows(&windows);
    RunCommand(Wide("Out/Cards.pdf"), {IDYES, IDOK});  // save the partial document; the results

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 1);
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[1].request.text, u"Creation of PDF 'Cards.pdf' cancelled");
}

TEST_F(CreatePdfCommand, AnOutputFolderThatCannotBeWrittenLeavesNoFile)
{
    // Root writes into a read-only folder all the same; /proc refuses
    // everyone.
    std::filesystem::path out = folder_ / "Out";
    if (::geteuid() == 0)
        out = "/proc/self";
    else
        std::filesystem::permissions(out, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    RunCommand(platform::FromOsPath((out / "Cards.pdf").string()), {IDNO});  // "Retry?"

    ASSERT_EQ(host_.MessageBoxes().size(), 1u) << testing::PrintToString(host_.Log());
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Saving PDF file failed (0); Retry?");
    EXPECT_FALSE(std::filesystem::exists(out / "Cards.pdf"));
    EXPECT_FALSE(std::filesystem::exists(out / "Cards.pdf.partial"));
    // The loss is in the run's log.
    std::ifstream log(folder_ / "Kestrix-MiravelMax.err");
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(logged.find("Creation of PDF"), std::string::npos) << logged;
}

// The job's data repeat: each record again in place, or the whole list
// again; a worked-out stack rebuilds the order the same way. The
// document's own record order is back afterwards.
TEST_F(CreatePdfCommand, TheDataRepeatRepeatsRecordsInPlaceOrTheWholeList)
{
    const std::vector<std::string> names = {"Ann", "Bob", "Cyd", "Dot", "Eve", "Fay"};
    std::vector<std::string> inPlace;
    for (const std::string& name : names)
        inPlace.insert(inPlace.end(), 3, name);
    std::vector<std::string> wholeList;
    for (int copy = 0; copy < 3; ++copy)
        wholeList.insert(wholeList.end(), names.begin(), names.end());
    // The Line method lays rows of that order through the five sheets the
    // 18 ups need: row 1 of each sheet first, then row 2.
    const std::vector<std::string> inLines = {"Ann", "Ann", "Dot", "Dot", "Ann", "Bob", "Eve", "Eve", "Bob",
                                              "Bob", "Eve", "Fay", "Cyd", "Cyd", "Fay", "Fay", "Cyd", "Dot"};
    const struct {
        const char* what;
        int32_t gang;
        int16_t stack;
        const std::vector<std::string>& order;
    } rows[] = {
        {"copies of each record", 0, 0, inPlace},
        {"the whole list", 1, 0, wholeList},
        {"a worked-out stack of lines", 0, -1, inLines},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        job_.SetDataRepeat(3);
        job_.sheet.multiUp.gang = row.gang;
        job_.stackSetting = row.stack;
        std::filesystem::remove(folder_ / "Out/Cards.pdf");
        RunCommand(Wide("Out/Cards.pdf"), {IDOK});

        const auto pdf = folder_ / "Out/Cards.pdf";
        ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
        EXPECT_EQ(PageCount(pdf), 5);  // 18 ups 4-up
        EXPECT_EQ(WordsInOrder(pdf, names), row.order);
        EXPECT_EQ(job_.stackSetting, row.stack) << "the lines worked out are the run's only";
        EXPECT_EQ(Doc().DataState.recordCount, 6);
        EXPECT_EQ(Doc().DataState.recordStarts.size(), 6u);
    }
}

// REVERSE=1: the records are read last to first, before the copies are
// made and the record range is taken; the range and the copies end the run
// where they end it in the plain order. The document's own order is back
// afterwards.
TEST_F(CreatePdfCommand, TheReverseDataOrderWalksTheRecordsLastToFirst)
{
    const std::vector<std::string> names = {"Ann", "Bob", "Cyd", "Dot", "Eve", "Fay"};
    const std::vector<uint64_t> starts = Doc().DataState.recordStarts;
    const struct {
        const char* what;
        int16_t copies;
        int32_t rangeKind;
        std::vector<std::string> order;
    } rows[] = {
        {"every record once", 1, 0, {"Fay", "Eve", "Dot", "Cyd", "Bob", "Ann"}},
        {"two copies of each", 2, 0, {"Fay", "Fay", "Eve", "Eve", "Dot", "Dot", "Cyd", "Cyd", "Bob", "Bob", "Ann", "Ann"}},
        {"records 2 to 3 of the order, two copies", 2, 2, {"Eve", "Eve", "Dot", "Dot"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        job_.sheet.data.reverse = 1;
        job_.SetDataRepeat(row.copies);
        workspace_.PageRangeKind = row.rangeKind;
        workspace_.RecordRangeStart = row.rangeKind == 2 ? 2 : 1;
        workspace_.RecordRangeEnd = row.rangeKind == 2 ? 3 : 999999;
        std::filesystem::remove(folder_ / "Out/Cards.pdf");
        RunCommand(Wide("Out/Cards.pdf"), {IDOK});

        const auto pdf = folder_ / "Out/Cards.pdf";
        ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
        EXPECT_EQ(WordsInOrder(pdf, names), row.order);
        EXPECT_EQ(Doc().DataState.recordStarts, starts);
    }
}

// The data repeat the options show is the job's; what is typed there
// becomes the job's and the run's.
TEST_F(CreatePdfCommand, TheDataRepeatOfTheOptionsIsTheJobs)
{
    job_.SetDataRepeat(3);
    CString shown;
    host_.AnswerFileDialog({Wide("Out/Cards.pdf")}, 1,
                           [](platform::DialogDriver& d) { d.Click(CSavePDFOptionDialog::kOptions); });
    host_.OnDialog(CPDFOptions::IDD, [&shown](platform::DialogDriver& d) {
        shown = d.Text(CPDFOptions::kDataRepeat);
        d.Type(CPDFOptions::kDataRepeat, u"2");
        d.Click(IDOK);
    });
    host_.AnswerMessageBox(IDOK);  // the results
    CreatePDF(view_, WriteNameAtUp);

    EXPECT_EQ(shown, u"3");
    EXPECT_EQ(job_.DataRepeat(), 2);
    EXPECT_EQ(PageCount(folder_ / "Out/Cards.pdf"), 3);  // 12 ups 4-up
}

// A job without data whose count is left at 0 prints a sheet of ups, or ten
// single pages, each run; the job keeps its 0, as its file does.
TEST_F(CreatePdfCommand, ARunWithoutACountTakesItsDefaultAndLeavesTheJobsCountAlone)
{
    struct Case {
        bool multiUp;
        int pages;
    };
    for (const Case c : {Case{true, 1}, Case{false, 10}}) {
        SCOPED_TRACE(c.multiUp ? "2 x 2 up" : "one up a page");
        job_.multiUp = c.multiUp;
        job_.dataFileName.clear();
        job_.noDataCount = 0;
        for (const std::string run : {"First", "Second"}) {
            const std::string output = std::string("Out/") + (c.multiUp ? "Sheet" : "Single") + run + ".pdf";
            CString shown;
            host_.AnswerFileDialog({Wide(output)}, 1,
                                   [](platform::DialogDriver& d) { d.Click(CSavePDFOptionDialog::kOptions); });
            host_.OnDialog(CPDFOptions::IDD, [&shown](platform::DialogDriver& d) {
                shown = d.Text(CPDFOptions::kNoDataCount);
                d.Click(IDOK);
            });
            host_.AnswerMessageBox(IDOK);  // the results
            CreatePDF(view_, WriteNameAtUp);

            EXPECT_EQ(shown, u"0") << output;
            EXPECT_EQ(PageCount(folder_ / output), c.pages) << output;
            EXPECT_EQ(job_.noDataCount, 0) << output;
            EXPECT_TRUE(job_.dataFileName.empty()) << output;
        }
    }
}

// What the user answers in the options goes into the job and so into its
// file: the job is marked changed for Save to write it. Answers that leave
// the file as it is (and a count left at 0) mark nothing; a cancelled file
// dialog keeps what its options already wrote into the job.
TEST_F(CreatePdfCommand, AnswersThatChangeTheJobsFileMarkTheJobChanged)
{
    std::ofstream(folder_ / "Data/other.csv", std::ios::binary) << "NAME,CITY\nUlf,Riga\n";
    struct Case {
        const char* name;
        bool noData;
        std::function<void(platform::DialogDriver&)> answer;
        bool cancel;
        bool marked;
        int16_t repeat = 1;
    };
    const Case cases[] = {
        {"nothing changed", false, [](platform::DialogDriver&) {}, false, false},
        {"a data repeat", false, [](platform::DialogDriver& d) { d.Type(CPDFOptions::kDataRepeat, u"2"); }, false,
         true},
        {"a data file", false,
         [](platform::DialogDriver& d) { d.Type(CPDFOptions::kDataFile, u"other.csv"); }, false, true},
        {"a count without data", true,
         [](platform::DialogDriver& d) { d.Check(CPDFOptions::kNoData).Type(CPDFOptions::kNoDataCount, u"3"); },
         false, true},
        {"a count left at 0", true, [](platform::DialogDriver&) {}, false, false},
        {"a repeat left at 0", false, [](platform::DialogDriver&) {}, false, false, 0},
        {"the starting corner, then Cancel", false,
         [](platform::DialogDriver& d) { d.Click(CPDFOptions::kCornerBottomLeft); }, true, true},
    };
    Doc().Job = &job_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job_.dataFileName = c.noData ? CString() : Wide("Data/people.csv");
        job_.noDataCount = 0;
        job_.sheet.multiUp.numberUp = c.repeat;
        job_.sheet.multiUp.options[0] = job_.sheet.multiUp.options[1] = false;
        Doc().JobChanged = 0;
        Doc().SetModifiedFlag(false);
        const platform::HeadlessUiHost::DialogScript options = [](platform::DialogDriver& d) {
            d.Click(CSavePDFOptionDialog::kOptions);
        };
        if (c.cancel)
            host_.CancelFileDialog(options);
        else
            host_.AnswerFileDialog({Wide(std::string("Out/") + c.name + ".pdf")}, 1, options);
        host_.OnDialog(CPDFOptions::IDD, [&c](platform::DialogDriver& d) {
            c.answer(d);
            d.Click(IDOK);
        });
        if (!c.cancel)
            host_.AnswerMessageBox(IDOK);  // the results
        CreatePDF(view_, WriteNameAtUp);

        EXPECT_EQ(Doc().JobChanged, c.marked ? 1 : 0);
        EXPECT_EQ(Doc().IsModified(), c.marked);
    }
    Doc().Job = nullptr;
}

// A run changes nothing of the job the user did not set: a split interval
// its file remembers stays, and nothing is marked for Save. A job made for
// the run alone marks nothing either.
TEST_F(CreatePdfCommand, ARunLeavesTheJobsRememberedSplitIntervalAndMarksNothing)
{
    Doc().Job = &job_;
    job_.options.splitMode = kSplitNever;
    job_.options.splitPages = 5;
    const std::string before = job_.JobFileBytes();
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});
    ASSERT_TRUE(std::filesystem::exists(folder_ / "Out/Cards.pdf")) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(folder_ / "Out/Cards.pdf"), 2) << "the remembered interval splits nothing";
    EXPECT_EQ(job_.options.splitPages, 5);
    EXPECT_EQ(job_.JobFileBytes(), before);
    EXPECT_EQ(Doc().JobChanged, 0);
    EXPECT_FALSE(Doc().IsModified());

    workspace_.m_VplJob = nullptr;
    Doc().JobChanged = 0;
    Doc().SetModifiedFlag(false);
    RunCommand(Wide("Out/Alone.pdf"), {IDOK});
    EXPECT_EQ(Doc().JobChanged, 0);
    Doc().Job = nullptr;
}

// A job of PDF pages as data with no file named yet stays such a job with
// its settings; the run alone goes without data: a sheet of ups, each
// repeated as the job says.
TEST_F(CreatePdfCommand, PdfPagesAsDataWithoutAFileKeepTheJobsKind)
{
    Doc().Job = &job_;
    job_.imageData = true;
    job_.imageSourceName.clear();
    job_.dataFileName.clear();
    job_.noDataCount = 0;
    job_.SetDataRepeat(2);
    const std::string before = job_.JobFileBytes();
    RunCommand(Wide("Out/NoPages.pdf"), {IDOK});

    EXPECT_TRUE(job_.imageData);
    EXPECT_EQ(job_.JobFileBytes(), before);
    EXPECT_EQ(Doc().JobChanged, 0);
    EXPECT_EQ(job_.DataRepeat(), 2);
    EXPECT_EQ(PageCount(folder_ / "Out/NoPages.pdf"), 2) << testing::PrintToString(host_.Log());
    Doc().Job = nullptr;
}

// Each page of a PDF file is one record, drawn as the background of its
// up, repeated as the job's data repeat says.
TEST_F(CreatePdfCommand, PdfPagesAsDataAreTheUpsBackgrounds)
{
    WriteTextPagesPdf(folder_ / "Data/pages.pdf", {"PgOne", "PgTwo", "PgThree"});
    job_.imageData = true;
    job_.imageSourceName = Wide("Data/pages.pdf");
    job_.SetDataRepeat(2);
    const std::vector<std::string> pages = {"PgOne", "PgTwo", "PgThree"};
    const struct {
        int32_t gang;
        std::vector<std::string> order;
    } rows[] = {
        {0, {"PgOne", "PgOne", "PgTwo", "PgTwo", "PgThree", "PgThree"}},
        {1, {"PgOne", "PgTwo", "PgThree", "PgOne", "PgTwo", "PgThree"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gang);
        job_.sheet.multiUp.gang = row.gang;
        std::filesystem::remove(folder_ / "Out/Pages.pdf");
        RunCommand(Wide("Out/Pages.pdf"), {IDOK});

        const auto pdf = folder_ / "Out/Pages.pdf";
        ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
        EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
        EXPECT_EQ(PageCount(pdf), 2);
        EXPECT_EQ(WordsInOrder(pdf, pages), row.order);
        EXPECT_EQ(job_.DataRepeat(), 2);
    }
}

// The job's corner switches choose where the first up lies and which way
// the records fill the sheet; free positions place each up by itself.
TEST_F(CreatePdfCommand, TheJobsCornerSwitchesAndFreePositionsPlaceTheUps)
{
    struct Cell {
        int column;
        int row;
    };
    const struct {
        const char* what;
        bool first, second, down;
        Cell ann, bob, cyd;
    } rows[] = {
        {"top left, across", false, false, false, {0, 0}, {1, 0}, {0, 1}},
        {"top right, across", true, false, false, {1, 0}, {0, 0}, {1, 1}},
        {"bottom right, across", false, true, false, {1, 1}, {0, 1}, {1, 0}},
        {"bottom left, across", true, true, false, {0, 1}, {1, 1}, {0, 0}},
        {"top left, down", false, false, true, {0, 0}, {0, 1}, {1, 0}},
        {"bottom left, down", true, false, true, {0, 1}, {0, 0}, {1, 1}},
        {"top right, down", true, true, true, {1, 0}, {1, 1}, {0, 0}},
    };
    const auto pdf = folder_ / "Out/Cards.pdf";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        job_.sheet.multiUp.options[0] = row.first;
        job_.sheet.multiUp.options[1] = row.second;
        job_.sheet.multiUp.placement[0] = row.down;
        std::filesystem::remove(pdf);
        RunCommand(Wide("Out/Cards.pdf"), {IDOK});
        ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
        for (const auto& [name, cell] : {std::pair{"Ann", row.ann}, std::pair{"Bob", row.bob}, std::pair{"Cyd", row.cyd}}) {
            const std::array<double, 2> corner = WordCorner(pdf, 1, name);
            EXPECT_EQ(corner[0] > 306 ? 1 : 0, cell.column) << name;
            EXPECT_EQ(corner[1] > 396 ? 1 : 0, cell.row) << name;
        }
    }

    // Two free positions (dots): two ups a sheet, each where the job says.
    JobMultiUpSettings& m = job_.sheet.multiUp;
    m = JobMultiUpSettings{};
    m.positionList = true;
    m.positions[0] = {100000, 1200000};
    m.positions[1] = {200000, 2400000};
    m.orientations = {0, 0};
    std::filesystem::remove(pdf);
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 3);
    const std::array<double, 2> ann = WordCorner(pdf, 1, "Ann");
    const std::array<double, 2> bob = WordCorner(pdf, 1, "Bob");
    EXPECT_NEAR(ann[0], 24 + 10, 1.0);  // 100 dots are 24 points
    EXPECT_NEAR(bob[0], 288 + 10, 1.0);
    EXPECT_GT(ann[1], 48);
    EXPECT_LT(ann[1], 48 + 144);
    EXPECT_GT(bob[1], 576);
    EXPECT_LT(bob[1], 576 + 144);

    // The second position turned by a half turn: Bob's card is composed on
    // a page of its own and placed upside down, the position its turned
    // corner (the card above it, its name in the card's far half).
    m.orientations = {0, 2};
    std::filesystem::remove(pdf);
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(pdf), 3);
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    const std::array<double, 2> turned = WordCorner(pdf, 1, "Bob");
    EXPECT_GT(turned[0], 48 + 126);
    EXPECT_LT(turned[0], 48 + 252);
    EXPECT_GT(turned[1], 576 - 72);
    EXPECT_LT(turned[1], 576);
    EXPECT_NEAR(WordCorner(pdf, 1, "Ann")[0], 24 + 10, 1.0);
}

// An upside-down form is composed on a page of its own and placed turned
// by a half turn in its cell; each up carries the job's sheet label with
// the sheet's number.
TEST_F(CreatePdfCommand, AnUpsideDownFormIsTurnedInItsCellAndEachSheetIsLabelled)
{
    const auto pdf = folder_ / "Out/Cards.pdf";
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    const std::array<double, 2> upright = WordCorner(pdf, 1, "Ann");
    EXPECT_EQ(PageText(pdf, 1).find("Sheet"), std::string::npos);

    JobPageNumbering& label = job_.options.pageNumber;
    label.on = true;
    label.value = 4;  // top left
    label.text1 = u"Sheet ###";
    label.next = 1;
    // The job's stamp, on the first up of each sheet only.
    job_.options.stamp.present = true;
    Doc().PageSetup.SetOrientation(2);
    std::filesystem::remove(pdf);
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    EXPECT_EQ(PageCount(pdf), 2);  // the turned pages are captured, not left in the file
    // Ann's name, written 10 points in from the card's top left corner,
    // now stands in the far half of the card, and her cell is unchanged.
    const std::array<double, 2> turned = WordCorner(pdf, 1, "Ann");
    EXPECT_GT(turned[0], upright[0] + 126);
    EXPECT_LT(turned[0], upright[0] - 10 + 252);
    EXPECT_GT(turned[1], upright[1] + 72);
    EXPECT_LT(turned[1], upright[1] - 30 + 144);
    // The upside-down form takes its label turned in the opposite corner.
    const struct {
        int page;
        std::string label;
        std::string absent;
    } sheets[] = {{1, "Sheet 001", "Sheet 002"}, {2, "Sheet 002", "Sheet 001"}};
    for (const auto& sheet : sheets) {
        const std::string text = PageText(pdf, sheet.page);
        EXPECT_NE(text.find(sheet.label), std::string::npos) << "sheet " << sheet.page << ": " << text;
        EXPECT_EQ(text.find(sheet.absent), std::string::npos) << "sheet " << sheet.page << ": " << text;
    }
    const std::string objects =
        pdftest::RunCommand("qpdf --qdf --object-streams=disable " + Quote(pdf) + " -").output;
    size_t stamps = 0;
    for (size_t at = objects.find("/Stamp"); at != std::string::npos; at = objects.find("/Stamp", at + 1))
        ++stamps;
    EXPECT_EQ(stamps, 2u);
    const std::array<double, 2> labelCorner = WordCorner(pdf, 1, "001");
    EXPECT_GT(labelCorner[0], upright[0] - 10 + 126);
    EXPECT_GT(labelCorner[1], upright[1] - 30 + 72);
}

// The pages of the two-form job: the banner form takes the first record;
// the card's condition is evaluated when the walk comes back to the card,
// with the record whose pages end there, so the file follows Cyd's pages.
const std::vector<std::string> kTwoFormJobPages = {
    "Ann:banner", "Bob:card", "Bob:back", "Cyd:card", "Cyd:back", "Inserted",
    "Dot:card", "Dot:back", "Eve:card", "Eve:back", "Fay:card", "Fay:back"};

TEST_F(CreatePdfCommand, ATwoFormJobGivesItsBannerFormsAndInsertedPagesInOrder)
{
    SetUpTwoFormJob();
    RunJob(Wide("Out/Job.pdf"));

    const auto pdf = folder_ / "Out/Job.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    EXPECT_EQ(PageWords(pdf), kTwoFormJobPages);
}

// The forms the run loads for the job are its own copies: none is the same
// document as a form of that name a window has open.
TEST_F(CreatePdfCommand, TheJobsFormsAreTheRunsOwnCopies)
{
    SetUpTwoFormJob();
    int copies = 0;
    host_.AnswerFileDialog({Wide("Out/Copies.pdf")}, 1);
    host_.AnswerMessageBox(IDOK);
    CreatePDF(view_, [&](CPDFGenerator& generator, OCArray<s_FormArrayElements>& order, int formIndex) {
        if (copies == 0)
            for (const CPDFGenerator::RunJobForm& form : generator.runJobForms) {
                if (form.record == nullptr || FileNamePart(form.name) != u"back.dtd")
                    continue;
                ++copies;
                EXPECT_NE(form.record->DocumentFlags & kDocOutputCopy, 0u);
                OrvexDoc_struct open;
                open.HeaderStrings[0] = form.record->HeaderStrings[0];
                EXPECT_FALSE(IsSameDocument(form.record, &open));
                EXPECT_TRUE(IsSameDocument(form.record, form.record));
            }
        return WriteNameAndFormAtUp(generator, order, formIndex);
    });
    EXPECT_EQ(copies, 1) << testing::PrintToString(host_.Log());
}

// Cancel while the job's forms load: the run says so and makes nothing.
TEST_F(CreatePdfCommand, CancelledWhileTheJobsFormsLoadMakesNothing)
{
    SetUpTwoFormJob();
    CancellingWindows windows;
    workspace_.SetWindows(&windows);
    RunJob(Wide("Out/Job.pdf"));  // the cancel box answered

    ASSERT_EQ(host_.MessageBoxes().size(), 1u) << testing::PrintToString(host_.Log());
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"User cancelled PDF file created");
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "Out"));
    EXPECT_EQ(job_.jobSets[0].forms.size(), 2u);
}

// The same job as a booklet: its twelve pages two to a side in saddle-stitch
// order, (12|1), (2|11), (10|3), (4|9), (8|5), (6|7).
TEST_F(CreatePdfCommand, ATwoFormJobAsABookletPairsItsPagesForTheFold)
{
    SetUpTwoFormJob();
    job_.options.pdfImposition = true;
    RunJob(Wide("Out/Job.pdf"));

    const auto pdf = folder_ / "Out/Job.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    ASSERT_EQ(PageCount(pdf), 6);
    const struct {
        const char* left;
        const char* right;
    } sides[] = {{"Fay:back", "Ann:banner"}, {"Bob:card", "Fay:card"}, {"Eve:back", "Bob:back"},
                 {"Cyd:card", "Eve:card"},   {"Dot:back", "Cyd:back"}, {"Inserted", "Dot:card"}};
    for (int side = 1; side <= 6; ++side) {
        const auto& pair = sides[side - 1];
        const double left = WordCorner(pdf, side, pair.left)[0];
        const double right = WordCorner(pdf, side, pair.right)[0];
        EXPECT_GE(left, 0) << "side " << side << " " << pair.left;
        EXPECT_GT(right, 306) << "side " << side << " " << pair.right;
        EXPECT_LT(left, 306) << "side " << side << " " << pair.left;
    }
}

// Split every four pages of the run's own: the parts hold the job's pages
// in order, each a whole file of its own, the inserted page in the part of
// the record it follows. A part that begins with a record's page before
// an insertion keeps that page.
TEST_F(CreatePdfCommand, ATwoFormJobSplitByPagesKeepsItsPagesInOrderAcrossTheParts)
{
    SetUpTwoFormJob();
    job_.options.splitMode = 1;  // "Page Number"
    job_.options.splitPages = 4;
    RunJob(Wide("Out/Job.pdf"));

    std::vector<std::string> pages;
    std::vector<int> partPages;
    for (int part = 1; std::filesystem::exists(folder_ / ("Out/Job" + std::to_string(part) + ".pdf")); ++part) {
        const auto pdf = folder_ / ("Out/Job" + std::to_string(part) + ".pdf");
        EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0) << part;
        const std::vector<std::string> words = PageWords(pdf);
        partPages.push_back(static_cast<int>(words.size()));
        pages.insert(pages.end(), words.begin(), words.end());
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Out/Job.pdf"));
    EXPECT_EQ(pages, kTwoFormJobPages) << testing::PrintToString(host_.Log());
    EXPECT_EQ(partPages, (std::vector<int>{4, 5, 3}));
}

// The parts of a split run, each checked and read page by page.
std::vector<std::vector<std::string>> SplitParts(const std::filesystem::path& folder, const std::string& base)
{
    std::vector<std::vector<std::string>> parts;
    for (int part = 1;; ++part) {
        const auto pdf = folder / (base + std::to_string(part) + ".pdf");
        if (!std::filesystem::exists(pdf))
            break;
        EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0) << part;
        std::vector<std::string> pages;
        const std::string info = pdftest::RunCommand("pdfinfo " + Quote(pdf)).output;
        const int count = std::stoi(info.substr(info.find("Pages:") + 6));
        for (int page = 1; page <= count; ++page) {
            const std::string n = std::to_string(page);
            std::istringstream text(pdftest::RunCommand("pdftotext -f " + n + " -l " + n + " " + Quote(pdf) + " -").output);
            std::string words;
            for (std::string word; text >> word;)
                words += (words.empty() ? "" : " ") + word;
            pages.push_back(words);
        }
        parts.push_back(pages);
    }
    return parts;
}

// Split at the end of each record's set: a part a record, the inserted page
// with the record whose condition asked for it.
TEST_F(CreatePdfCommand, ATwoFormJobSplitAtEachEndOfSetGivesAPartARecord)
{
    SetUpTwoFormJob();
    job_.options.splitMode = 4;  // "End of Set"
    RunJob(Wide("Out/Job.pdf"));

    EXPECT_FALSE(std::filesystem::exists(folder_ / "Out/Job.pdf"));
    using Pages = std::vector<std::string>;
    EXPECT_EQ(SplitParts(folder_ / "Out", "Job"),
              (std::vector<Pages>{{"Ann:banner", "Bob:card", "Bob:back"}, {"Cyd:card", "Cyd:back", "Inserted"},
                                  {"Dot:card", "Dot:back"}, {"Eve:card", "Eve:back"}, {"Fay:card", "Fay:back"}}))
        << testing::PrintToString(host_.Log());
}

// Split by a condition on the record the next sheet begins with; a
// condition that does not parse splits nothing.
TEST_F(CreatePdfCommand, ASplitConditionStartsAPartAtTheRecordItHoldsFor)
{
    job_.rows = 1;
    job_.columns = 1;
    job_.options.splitMode = 5;  // "Condition"
    job_.options.splitCondition = u"{$$CITY.,=,'Lima',T}.";
    RunCommand(Wide("Out/Cards.pdf"), {IDOK});

    const auto names = [](const std::vector<std::vector<std::string>>& parts) {
        std::vector<std::vector<std::string>> kept;
        for (const auto& part : parts) {
            std::vector<std::string> pages;
            for (const std::string& page : part) {
                std::istringstream words(page);
                std::string name;
                for (std::string word; words >> word;)
                    name += word == "Card" ? "" : word;
                pages.push_back(name);
            }
            kept.push_back(pages);
        }
        return kept;
    };
    EXPECT_EQ(names(SplitParts(folder_ / "Out", "Cards")),
              (std::vector<std::vector<std::string>>{{"Ann", "Bob", "Cyd"}, {"Dot", "Eve", "Fay"}}))
        << testing::PrintToString(host_.Log());

    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Out"))
        std::filesystem::remove(entry.path());
    job_.options.splitCondition = u"{$$CITY.";
    RunCommand(Wide("Out/Cards.pdf"), {IDOK, IDOK, IDOK});
    ASSERT_TRUE(std::filesystem::exists(folder_ / "Out/Cards.pdf")) << testing::PrintToString(host_.Log());
    EXPECT_EQ(PageCount(folder_ / "Out/Cards.pdf"), 6);
}

// A job that names no data file leaves each form its own: the back reads
// its towns through its own fields, and the run goes on to the last record
// of the longer file, the card's fields then empty.
TEST_F(CreatePdfCommand, EachFormOfAJobWithoutDataReadsItsOwnFile)
{
    std::ofstream(folder_ / "Data/towns.csv", std::ios::binary)
        << "TOWN\nParis\nRiga\nBonn\nGraz\nNice\nBern\nMetz\nTroy\n";
    std::filesystem::create_directories(folder_ / "Forms");
    {
        CDravikDoc back;
        back.InitDefaults(&workspace_, 1);
        auto box = std::make_unique<CFormBox>();
        box->width = value_unit::Resolved(kBackBoxWidth, UnitInch);
        back.ListOf<CFormBox>().AddTail(std::move(box));
        back.DataSettings.dataFileName = Wide("Data/towns.csv");
        ASSERT_TRUE(SaveDesignFile(back, Wide("Forms/back.dtd")));
    }
    job_.multiUp = false;
    job_.dataFileName.clear();
    job_.jobSets = {JobSet{u"Cards", {}}};
    job_.jobSets[0].forms.emplace_back().name = u"card.dtd";
    job_.jobSets[0].forms.emplace_back().name = u"back.dtd";
    // The run itself: the save dialog makes a job without data a run
    // without data.
    host_.AnswerMessageBox(IDOK);  // the results
    RunPDFGenerator(workspace_, &view_, Doc(), Wide("Out/Cards.pdf"), WriteNameTownAndFormAtUp);

    const auto pdf = folder_ / "Out/Cards.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << testing::PrintToString(host_.Log());
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + Quote(pdf)).status, 0);
    const std::vector<std::string> pages = {
        "Ann/TOWN:card", "NAME/Paris:back", "Bob/TOWN:card", "NAME/Riga:back", "Cyd/TOWN:card",
        "NAME/Bonn:back", "Dot/TOWN:card",  "NAME/Graz:back", "Eve/TOWN:card", "NAME/Nice:back",
        "Fay/TOWN:card", "NAME/Bern:back",  "/TOWN:card",     "NAME/Metz:back", "/TOWN:card",
        "NAME/Troy:back"};
    EXPECT_EQ(PageWords(pdf), pages);
    EXPECT_EQ(Doc().DataState.recordCount, 6);
}

}  // namespace
