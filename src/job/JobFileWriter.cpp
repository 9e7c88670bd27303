// The job setup file's writer: the statements in their fixed order, each
// with the heading and line ends it is written with. Statements the job
// does not model are written back as they were read, in their place.

#include <algorithm>
#include <string>

#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "core/StringHelpers.h"
#include "data/CVplJob.h"
#include "job/JobDataStatement.h"
#include "job/JobMultiUpFiles.h"
#include "job/JobNameLists.h"
#include "data/JobOptionsStatement.h"
#include "job/JobSetupBlocks.h"
#include "job/JobSheetStatements.h"
#include "job/JobTextQuoting.h"
#include "job/JobValueStatementTable.h"
#include "job/WriteJobConditionNode.h"
#include "model/FileOperations.h"
#include "model/OrvexDoc_struct.h"
#include "model/ProjectFolders.h"
#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"
#include "platform/text/Numbers.h"
#include "workspace/Workspace.h"

namespace {

// The recent-file list holds full paths: a relative one lies in the
// document's forms folder.
CString JobFileFullPath(const OrvexDoc_struct* doc, const CString& path)
{
    if (platform::PathIsAbsolute(path) || !doc)
        return path;
    return platform::JoinPath(GetFormsFolder(*doc, false), path);
}

// Where a statement stands: `group` headings are written once, before the
// first statement of their group.
struct JobStatementSlot {
    std::u16string_view keyword;
    std::u16string_view prefix;
    std::u16string_view suffix;
    std::u16string_view groupHeading = {};
};

constexpr JobStatementSlot kJobFormSlots[] = {
    {u"ORDER", u"", u"\n"},
    {u"DOCUMENTS", u"\n// Global Documents\n\n", u"\n"},
    {u"CONDITIONS", u"", u"\n", u"\n// Conditions\n\n"},
};

constexpr JobStatementSlot kJobResourceSlots[] = {
    {u"IMAGES", u"// Additional Resources\n\n", u"\n\n"},
    {u"OFFICE", u"// Office Printer Data\n\n", u"\n\n"},
    {u"PROFILE", u"// Profile\n\n", u"\n\n"},
    {u"TEMPLATE", u"// Template\n\n", u"\n\n"},
    {u"BOOKMARK", u"// Bookmark Contents\n\n", u"\n\n"},
    {u"VFU", u"", u"\n\n"},
    {u"ORIENTATION", u"", u"\n", u"// Paper-Size\n\n"},
    {u"PAPERSIZE", u"", u"\n", u"// Paper-Size\n\n"},
    {u"DESIGNROTATE", u"\n", u"\n"},
    {u"ROTATEDESIGN", u"", u"\n"},
    {u"STAMPS", u"\n// Annotated-Stamps\n\n", u"\n"},
    {u"VORUVOD", u"", u"\n"},
    {u"BANNER", u"\n// Banner\n\n", u"\n"},
};

constexpr JobStatementSlot kJobOptionSlots[] = {
    {u"DEFAULTS", u"", u"\n"},     {u"PCC", u"", u"\n"},        {u"DEMOGRAPHICS", u"", u"\n"},
    {u"ACCLOG", u"", u"\n"},       {u"PDFPWD", u"", u"\n"},     {u"PDF5TH", u"", u"\n"},
    {u"ADVANCE", u"", u"\n"},      {u"STAPLE", u"", u"\n"},     {u"BIND", u"", u"\n"},
    {u"OFFSET", u"", u"\n"},       {u"COLLATE", u"", u"\n"},    {u"PRECACHE", u"", u"\n"},
    {u"BOOKLET", u"", u"\n"},      {u"SETDELIMITING", u"", u"\n"}, {u"GOMISSING", u"", u"\n"},
    {u"TABS", u"", u"\n"},         {u"CONTAINER", u"", u"\n"},  {u"DUPLEX", u"", u"\n"},
    {u"CROPMARKS", u"", u"\n"},    {u"BLEED", u"", u"\n"},      {u"MAILINGOMR", u"", u"\n"},
    {u"PLEXTOLERANCE", u"", u"\n"}, {u"MULTIUP", u"", u"\n"},   {u"EXTFINISHER", u"", u"\n"},
    {u"OUTPUTBIN", u"", u"\n"},    {u"STAPLEDETAILS", u"", u"\n"}, {u"BINDDETAILS", u"", u"\n"},
    {u"FOLDDETAILS", u"", u"\n"},  {u"PUNCHDETAILS", u"", u"\n"}, {u"BOOKLETDETAILS", u"", u"\n"},
    {u"MAXCOPY", u"", u"\n"},      {u"UNICODE", u"", u"\n"},    {u"UNIQUEPDF", u"", u"\n"},
    {u"PAGENUMBER", u"", u"\n"},   {u"CONDACTION", u"", u"\n"}, {u"EMAIL", u"", u"\n"},
    {u"email", u"", u"\n"},        {u"LPR", u"", u"\n"},        {u"lpr", u"", u"\n"},
    {u"PDFPRINT", u"", u"\n"},     {u"pdfprint", u"", u"\n"},   {u"PDFSPLITPAGES", u"", u"\n"},
    {u"pdfsplitpages", u"", u"\n"}, {u"PDFSPLITTIME", u"", u"\n"}, {u"pdfsplittime", u"", u"\n"},
    {u"PDFSPLITEOS", u"", u"\n"},  {u"PDFCONDITION", u"", u"\n"}, {u"pdfcondition", u"", u"\n"},
    {u"PDFNONSPLIT", u"", u"\n"},  {u"PDFSUPPRESSNAME", u"", u"\n"}, {u"PDFIMPOSITION", u"", u"\n"},
    {u"PDFINFO", u"", u"\n"},      {u"PDFTHUMBNAIL", u"", u"\n"}, {u"OPTIONS", u"", u"\n"},
};

std::u16string_view KeywordOf(std::u16string_view statement)
{
    return statement.substr(0, statement.find(u'='));
}

// Name quoting of the FORMS statement. The forms reader takes no escapes in
// a name: a quote opens a run that the same quote closes, and runs join. A
// name holding both quotes is written as runs, each in the quote it does not
// hold. '/', ':', '<' and '>' would end or mark a background name.
CString QuoteFormsName(std::u16string_view name)
{
    if (name.find_first_of(u" '\",;}/:<>") == std::u16string_view::npos)
        return CString(name);
    const size_t firstQuote = name.find_first_of(u"'\"");
    char16_t quote = firstQuote != std::u16string_view::npos && name[firstQuote] == u'\'' ? u'"' : u'\'';
    CString out(1, quote);
    for (const char16_t c : name) {
        if (c == quote) {
            out.push_back(quote);
            quote = quote == u'\'' ? u'"' : u'\'';
            out.push_back(quote);
        }
        out.push_back(c);
    }
    out.push_back(quote);
    return out;
}

bool IsBlankOrNoneForm(std::u16string_view name)
{
    return name.empty() || IsBlankPageName(name) || IsNoneText(name, false);
}

// What the forms reader takes back as an entry: a front name (a blank
// page or "<None>" counts), or a background name.
bool IsWrittenFormEntry(const JobFormEntry& entry)
{
    const bool hasFront = !IsBlankOrNoneForm(entry.name);
    const bool hasBack = !IsBlankOrNoneForm(entry.backName);
    return hasFront || hasBack;
}

std::string EncodeJobFileText(const std::u16string& text)
{
    const bool wide = std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0x7F; });
    if (!wide)
        return platform::Utf16ToAnsi(text);
    std::string bytes("\xFF\xFE", 2);
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

class JobFileWriter {
public:
    JobFileWriter(const CVplJob& job, JobMultiUpSettings multiUp) : job_(job), multiUp_(std::move(multiUp)) {}

    std::u16string Text()
    {
        // Readers keep what follows "// Created by " as the creator's name.
        text_ = u"// Job Setup File\n// Created by Torvanis 2.0.000015";
        if (!job_.title.empty())
            text_ += u"\n\nTITLE=" + QuoteJobStatementValue(job_.title);
        if (!job_.resourceSetName.empty())
            text_ += u"\n\nRESOURCESET=" + QuoteJobStatementValue(job_.resourceSetName);
        WriteForms();
        WriteSlots(kJobFormSlots);
        text_ += u"\n// Data\n\n";
        WriteSlot({u"DATA", u"", u"\n\n"});
        WriteSlot({u"NODATACOUNT", u"", u"\n\n"});
        WriteSlots(kJobResourceSlots);
        text_ += u"\n// Options\n\n";
        WriteSlots(kJobOptionSlots);
        return text_;
    }

private:
    const CVplJob& job_;
    const JobMultiUpSettings multiUp_;
    std::u16string text_;
    std::u16string_view lastHeading_;

    void WriteForms()
    {
        text_ += u"\n\n// Forms\n\nFORMS={";
        bool first = true;
        for (const JobFormEntry& entry : job_.formEntries) {
            if (!IsWrittenFormEntry(entry))
                continue;
            const bool hasFront = !IsBlankOrNoneForm(entry.name);
            const bool hasBack = !IsBlankOrNoneForm(entry.backName);
            if (!first)
                text_ += u";\n\t";
            first = false;
            if (hasFront)
                text_ += QuoteFormsName(entry.name);
            text_ += u',';
            if (hasBack)
                text_ += QuoteFormsName(entry.backName);
            text_ += FormatFormPlacement(entry.placement, hasBack);
        }
        text_ += u"}\n";
    }

    template <size_t N>
    void WriteSlots(const JobStatementSlot (&slots)[N])
    {
        for (const JobStatementSlot& slot : slots)
            WriteSlot(slot);
    }

    void WriteSlot(const JobStatementSlot& slot)
    {
        for (const CString& statement : Modelled(slot.keyword))
            WriteStatement(slot, statement);
        for (const CString& statement : job_.keptStatements)
            if (KeywordOf(statement) == slot.keyword)
                WriteStatement(slot, statement);
    }

    void WriteStatement(const JobStatementSlot& slot, const CString& statement)
    {
        if (!slot.groupHeading.empty() && slot.groupHeading != lastHeading_) {
            text_ += slot.groupHeading;
            lastHeading_ = slot.groupHeading;
        }
        text_ += slot.prefix;
        text_ += statement;
        text_ += slot.suffix;
    }

    std::vector<CString> Modelled(std::u16string_view keyword) const
    {
        if (keyword == u"CONDITIONS")
            return ConditionStatements();
        if (keyword == u"NODATACOUNT") {
            int count = 0;
            if (IsNoDataJob(job_, count))
                return {u"NODATACOUNT=" + platform::FormatInteger(count)};
            return {};
        }
        if (keyword == u"ADVANCE") {
            const bool lowerNo = job_.imageData && job_.imageNoAdvance;
            return {lowerNo ? CString(u"ADVANCE=no") : job_.advanceEveryPage ? CString(u"ADVANCE=YES") : CString(u"ADVANCE=NO")};
        }
        if (keyword == u"DUPLEX")
            return {job_.duplex == kJobDuplex ? CString(u"DUPLEX=DUPLEX")
                    : job_.duplex == kJobTumbleDuplex ? CString(u"DUPLEX=TUMBLE DUPLEX")
                                                      : CString(u"DUPLEX=SIMPLEX")};
        if (const std::optional<CString> statement = SheetStatement(keyword))
            return statement->empty() ? std::vector<CString>{} : std::vector<CString>{*statement};
        if (const JobValueStatementRow* row = FindJobValueStatement(keyword))
            if (const std::optional<CString> statement = row->write(job_))
                return {*statement};
        return {};
    }

    // The statements of the job's sheet settings; nothing for another keyword.
    std::optional<CString> SheetStatement(std::u16string_view keyword) const
    {
        const JobSheetSettings& sheet = job_.sheet;
        if (keyword == u"DATA")
            return FormatDataStatement(job_);
        if (keyword == u"ORDER")
            return FormatOrderStatement(sheet.order, WrittenFormPositions());
        if (keyword == u"VFU")
            return FormatVfuStatement(job_.dataDefinition.vfuTable);
        if (keyword == u"PAPERSIZE")
            return FormatPaperSizeStatement(job_.pageSetup);
        if (keyword == u"ORIENTATION")
            return FormatOrientationStatement(job_.pageSetup);
        if (keyword == u"MULTIUP")
            return FormatMultiUpStatement(job_.multiUp, multiUp_);
        if (keyword == u"BANNER")
            return FormatBannerStatement(sheet.banner);
        if (keyword == u"TEMPLATE")
            return FormatTemplateStatement(sheet.templ);
        if (keyword == u"PROFILE")
            return FormatProfileStatement(sheet.profile);
        if (keyword == u"OPTIONS")
            return FormatOptionsStatement(job_.optionSwitches);
        return std::nullopt;
    }

    // Each form's position among the forms FORMS writes; -1 for one it leaves out.
    std::vector<int> WrittenFormPositions() const
    {
        std::vector<int> positions;
        int next = 0;
        for (const JobFormEntry& entry : job_.formEntries)
            positions.push_back(IsWrittenFormEntry(entry) ? next++ : -1);
        return positions;
    }

    // One line per top-level node of every condition group of every form.
    // Forms are numbered from 1 as FORMS lists them, so that the reader
    // finds each group on its own form; a form FORMS leaves out has no
    // conditions to keep.
    std::vector<CString> ConditionStatements() const
    {
        std::vector<CString> lines;
        int64_t number = 0;
        for (const JobFormEntry& entry : job_.formEntries) {
            if (!IsWrittenFormEntry(entry))
                continue;
            ++number;
            for (const JobConditionTree& tree : entry.conditions) {
                for (int i = 0; i < tree.GetSize(); ++i)
                    lines.push_back(platform::FormatInteger(number) + u" "
                                    + FormatJobConditionStatement(tree[i], i == 0, {}));
            }
        }
        for (CString& line : lines)
            line = u"CONDITIONS=" + line;
        return lines;
    }
};

}  // namespace

bool CVplJob::WriteJobFile(OrvexDoc_struct* doc, const CString& path) const
{
    // The new file takes the old one's place whatever its permissions: a
    // read-only job is replaced only when the user says so.
    if (!ConfirmWriteAccess(path, true))
        return false;
    const std::u16string text = JobFileWriter(*this, MultiUpSettingsForFile(doc, sheet.multiUp)).Text();
    // The backup reports nothing: the job is written all the same.
    CString backupMessage;
    MakeBackupFile(&backupMessage, path);
    if (!platform::WriteFileAtomically(path, EncodeJobFileText(text))) {
        if (doc)
            ReportError(*doc, 17624, path);
        return false;
    }
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().AddRecentFile(JobFileFullPath(doc, path));
    return true;
}

std::string CVplJob::JobFileBytes() const
{
    return EncodeJobFileText(JobFileWriter(*this, MultiUpSettingsForFile(nullptr, sheet.multiUp)).Text());
}
