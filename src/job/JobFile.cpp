// The job setup file's reader (".hvj"): line by line, each statement is
// found by its keyword and read into the job; a form condition whose node
// does not read is kept as written and written back in its place
// (job/JobFileWriter.cpp).

#include <algorithm>
#include <climits>
#include <array>
#include <optional>
#include <string>

#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "data/CVplJob.h"
#include "core/ConditionOperators.h"
#include "job/JobDataStatement.h"
#include "job/JobFileKeywords.h"
#include "job/JobFormRestScan.h"
#include "job/JobMultiUpFiles.h"
#include "job/JobSetupBlocks.h"
#include "job/JobSheetStatements.h"
#include "job/JobValueStatementTable.h"
#include "job/JobValueStatements.h"
#include "job/ParseJobConditionText.h"
#include "job/JobNameLists.h"
#include "model/CDravikDoc.h"
#include "model/OrvexDoc_struct.h"
#include "workspace/Workspace.h"
#include "core/StringHelpers.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "core/LocaleSwitches.h"
#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"
#include "platform/text/Utf8Check.h"

namespace {

// Job files are a few kilobytes; a larger file is not one.
constexpr size_t kMaxJobFileBytes = 4u << 20;
constexpr size_t kMaxNameChars = 260;

// Block statements that may span lines, and the name their corruption
// message gives them.
struct SpanningBlock {
    std::u16string_view keyword;
    std::u16string_view messageName;
};
constexpr SpanningBlock kSpanningBlocks[] = {
    {u"BOOKMARK", u"BOOKMARK"}, {u"DATA", u"DATA"},     {u"DEFAULTS", u"DEFAULTS"}, {u"DOCUMENTS", u"DOCUMENT"},
    {u"FORMS", u"FORM"},        {u"IMAGES", u"IMAGES"}, {u"VFU", u"VFU"},
};

std::optional<std::u16string_view> SpanningMessageName(std::u16string_view keyword)
{
    for (const SpanningBlock& block : kSpanningBlocks)
        if (block.keyword == keyword)
            return block.messageName;
    return std::nullopt;
}

std::u16string DecodeJobFile(const std::string& bytes)
{
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
        std::u16string text;
        text.reserve((bytes.size() - 2) / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i])
                                                 | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
        return text;
    }
    if (platform::IsUtf8Text(bytes)) {
        const size_t mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        return platform::Utf8ToUtf16(std::string_view(bytes).substr(mark));
    }
    return platform::AnsiToUtf16(bytes);
}

std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(start, end - start);
        // Stray carriage returns before a line end are part of the end: a
        // text that ended in one would lose one on every save.
        while (!line.empty() && line.back() == u'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A name read from the file: at most 260 characters; a name that is only
// dots would name a folder, and counts as none.
CString KeptName(std::u16string name)
{
    if (name.size() > kMaxNameChars)
        name.resize(kMaxNameChars);
    if (!name.empty() && name.find_first_not_of(u'.') == std::u16string::npos)
        name.clear();
    return CString(name);
}

// The FORMS entries: front name, then after ',' the background name, which
// ends at '/', ',' or ':'; angle brackets around it are dropped. What
// follows it, up to the end of the entry (RestScan), is its placement.
void ParseFormsStatement(std::u16string_view text, std::vector<JobFormEntry>& entries)
{
    enum class State { Front, Back, Rest };
    State state = State::Front;
    char16_t quote = 0;
    RestScan restScan;
    std::u16string front;
    std::u16string back;
    std::u16string rest;
    auto finish = [&] {
        JobFormEntry entry;
        entry.name = KeptName(front);
        entry.backName = KeptName(back);
        entry.placement = ParseFormPlacement(rest, entry.backName);
        if (entry.name.empty() && !entry.backName.empty())
            entry.name = u"<None>";
        if (!entry.name.empty())
            entries.push_back(std::move(entry));
        front.clear();
        back.clear();
        rest.clear();
        state = State::Front;
        quote = 0;
        restScan = RestScan();
    };
    for (const char16_t c : text) {
        if (c == u'\t')
            continue;
        const bool isQuote = c == u'\'' || c == u'"';
        if (state == State::Rest) {
            if (restScan.EndsEntry(c)) {
                finish();
                continue;
            }
            restScan.Step(c);
            rest.push_back(c);
            continue;
        }
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (state == State::Front)
                front.push_back(c);
            else
                back.push_back(c);
            continue;
        }
        if (c == u';' || c == u'}') {
            finish();
            continue;
        }
        if (isQuote) {
            quote = c;
        } else if (state == State::Front) {
            if (c == u',')
                state = State::Back;
            else
                front.push_back(c);
        } else if (c == u'/' || c == u',' || c == u':') {
            state = State::Rest;
            rest.push_back(c);
        } else if (c != u'<' && c != u'>') {
            back.push_back(c);
        }
    }
    if (!front.empty() || !back.empty() || !rest.empty())
        finish();
}

class JobFileReader {
public:
    JobFileReader(CVplJob& job, OrvexDoc_struct* doc, int flags) : job_(job), doc_(doc), flags_(flags) {}

    bool Read(const std::vector<std::u16string>& lines)
    {
        bool whole = true;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::u16string& line = lines[i];
            if (IsJobFileCommentLine(line)) {
                TakeCreatorText(line);
                continue;
            }
            const std::u16string_view keyword = ExtractJobFileKeyword(line);
            if (FindJobFileKeyword(keyword) < 0 || IsUnsupportedJobFileKeyword(keyword)) {
                Report(17621, keyword);
                continue;
            }
            const size_t equals = line.find(u'=');
            if (const auto name = SpanningMessageName(keyword)) {
                // Without its '=' and '{' a block statement says nothing.
                if (equals == std::u16string::npos || line.find(u'{') == std::u16string::npos)
                    continue;
                const size_t first = i;
                std::optional<std::u16string> block = JoinBlock(lines, i);
                if (!block) {
                    Report(17622, *name);
                    whole = false;
                    break;
                }
                if (!Dispatch(keyword, *block))
                    Keep(keyword, lines, first, i);
                continue;
            }
            // A statement without '=' reads an empty value (PDFSPLITEOS has none).
            const std::u16string_view value =
                equals == std::u16string::npos ? std::u16string_view() : std::u16string_view(line).substr(equals + 1);
            if (!Dispatch(keyword, value))
                Keep(keyword, lines, i, i);
        }
        ReadPendingConditions();
        ApplyMultiUpPaperDefault();
        ApplyDuplexRule();
        return whole;
    }

    void ReadPendingConditions()
    {
        for (const CString& value : pendingConditions_)
            if (ReadCondition(value) == ConditionLine::Unreadable)
                job_.keptStatements.push_back(u"CONDITIONS=" + value);
        pendingConditions_.clear();
    }

    template <class... Args>
    void Report(uint32_t id, const Args&... args)
    {
        if (doc_ && !(flags_ & CVplJob::kReadQuiet))
            ReportError(*doc_, id, args...);
    }

private:
    // The text between the statement's '{' and its first '}', joining the
    // lines up to the one that holds it; nothing when the file ends first.
    std::optional<std::u16string> JoinBlock(const std::vector<std::u16string>& lines, size_t& i)
    {
        std::u16string joined = lines[i];
        const size_t open = joined.find(u'{');
        if (joined.find(u'=') == std::u16string::npos || open == std::u16string::npos)
            return std::u16string();
        while (joined.find(u'}', open) == std::u16string::npos) {
            if (++i >= lines.size())
                return std::nullopt;
            joined += lines[i];
        }
        return joined.substr(open + 1, joined.find(u'}', open) - open - 1);
    }

    // False for a statement the job does not model.
    bool Dispatch(std::u16string_view keyword, std::u16string_view value)
    {
        if (keyword == u"FORMS") {
            ParseFormsStatement(value, job_.formEntries);
        } else if (keyword == u"TITLE") {
            job_.title = UnquoteJobValue(platform::Trim(value), 4095);
        } else if (keyword == u"RESOURCESET") {
            ReadResourceSet(value);
        } else if (keyword == u"NODATACOUNT") {
            ReadNoDataCount(value);
        } else if (keyword == u"ADVANCE") {
            ParseAdvanceStatement(Line(keyword, value), job_.imageData, job_.advanceEveryPage, job_.imageNoAdvance);
        } else if (keyword == u"DUPLEX") {
            job_.duplex = ParseDuplexWord(Line(keyword, value));
        } else if (keyword == u"DATA") {
            if (const uint32_t id = ParseDataStatement(value, job_))
                Report(id);
        } else if (keyword == u"ORDER") {
            const size_t open = value.find(u'{');
            if (open != std::u16string_view::npos)
                ParseOrderStatement(value.substr(open + 1), job_.sheet.order);
        } else if (keyword == u"VFU") {
            ParseVfuList(value, job_.dataDefinition.vfuTable);
        } else if (keyword == u"PAPERSIZE") {
            ReadPaperSize(Line(keyword, value));
        } else if (keyword == u"ORIENTATION") {
            ParseOrientationStatement(Line(keyword, value), job_.pageSetup);
        } else if (keyword == u"MULTIUP") {
            ReadMultiUp(Line(keyword, value));
        } else if (keyword == u"BANNER") {
            ParseBannerStatement(Line(keyword, value), job_.sheet.banner);
        } else if (keyword == u"TEMPLATE") {
            ParseTemplateStatement(Line(keyword, value), job_.sheet.templ);
        } else if (keyword == u"OPTIONS") {
            ParseOptionsStatement(Line(keyword, value), job_.optionSwitches);
        } else if (keyword == u"PROFILE") {
            job_.sheet.profile = ParseProfileStatement(Line(keyword, value));
        } else if (keyword == u"CONDITIONS") {
            // Read once every form is known: a file may name them later.
            pendingConditions_.emplace_back(value);
        } else if (const JobValueStatementRow* row = FindJobValueStatement(keyword)) {
            if (const uint32_t id = row->read(job_, Line(keyword, value)))
                Report(id);
        } else {
            return false;
        }
        return true;
    }

    void ReadPaperSize(std::u16string_view line)
    {
        for (const NegativePaperValue& negative : ParsePaperSizeStatement(line, job_.pageSetup))
            Report(8002, platform::LoadString(negative.nameId), negative.value);
        SyncPaperSize();
    }

    void SyncPaperSize()
    {
        const MultiUpSettings_record& r = job_.pageSetup;
        if (r.pageWidth.IsResolved() && r.pageHeight.IsResolved()) {
            job_.paperWidth = r.pageWidth.value;
            job_.paperHeight = r.pageHeight.value;
        }
    }

    void ReadMultiUp(std::u16string_view line)
    {
        JobMultiUpSettings& m = job_.sheet.multiUp;
        job_.multiUp = ParseMultiUpStatement(line, m);
        ConfineMultiUpNames(m);
        job_.rows = m.rows;
        job_.columns = m.columns;
        job_.oneRecordPerSheet = m.gang != 0;
        job_.stackSetting = m.stack;
    }

    // Once the whole file is read, whatever the order of its statements: a
    // multiple-up job with its orientation set and no paper takes US Letter,
    // or A4 where the decimal character is not a full stop.
    void ApplyMultiUpPaperDefault()
    {
        const uint32_t flags = job_.pageSetup.flags;
        if (job_.multiUp && (flags & 0x2u) && !(flags & MultiUpSettings_record::kPageCodeGiven))
            ReadPaperSize(DecimalIsFullStop() ? u"PAPERSIZE=3300,2550" : u"PAPERSIZE=3508,2480");
    }

    static CString Line(std::u16string_view keyword, std::u16string_view value)
    {
        return CString(keyword) + u"=" + CString(value);
    }

    enum class ConditionLine { Read, Ignored, Unreadable };

    // "CONDITIONS=<form> <node>": the node joins the form's current group
    // when it begins with '+' (or is a condition on no field that is not a
    // page-overflow, end-of-job or end-of-set test), else starts a group;
    // a '+' on a form without a group has none to join. A count past the
    // forms means the last form. A node that does not read is kept as it
    // stands, so that a save does not lose it.
    ConditionLine ReadCondition(std::u16string_view value)
    {
        size_t at = value.find_first_not_of(u' ');
        int64_t count = 0;
        for (; at < value.size() && value[at] >= u'0' && value[at] <= u'9'; ++at)
            count = std::min<int64_t>(count * 10 + (value[at] - u'0'), INT32_MAX);
        at = value.find_first_not_of(u' ', at);
        // A group may begin with an action: the writer writes one so.
        if (at == std::u16string_view::npos || count < 1 || job_.formEntries.empty()
            || (value[at] != u'{' && value[at] != u'+' && value[at] != u'('))
            return ConditionLine::Ignored;
        const size_t form = std::min<size_t>(static_cast<size_t>(count), job_.formEntries.size()) - 1;
        job_condition node;
        size_t position = 0;
        const JobConditionParse parse = ParseJobConditionText(node, nullptr, value.substr(at), position);
        if (parse.code != 0 || node.node_type == 0)
            return ConditionLine::Unreadable;
        std::vector<JobConditionTree>& trees = job_.formEntries[form].conditions;
        const CString op = platform::FieldText(node.test.operator_text);
        const bool joins = parse.plus
            || (node.IsCondition() && node.test.operand1[0] == 0 && !IsPageOverflowOperator(op)
                && !IsEndJobOperator(op) && !IsEndSetOperator(op));
        if (parse.plus && trees.empty())
            return ConditionLine::Ignored;
        if (!joins || trees.empty())
            trees.emplace_back();
        trees.back().Add(node);
        return ConditionLine::Read;
    }

    // Kept from its keyword on, so that the writer finds its place.
    void Keep(std::u16string_view keyword, const std::vector<std::u16string>& lines, size_t first, size_t last)
    {
        CString text;
        for (size_t i = first; i <= last; ++i) {
            if (i > first)
                text += u'\n';
            text += lines[i];
        }
        const size_t at = text.find(keyword);
        job_.keptStatements.push_back(at == CString::npos ? std::move(text) : text.substr(at));
    }

    // "// Created by " at the start of the first such comment line.
    void TakeCreatorText(std::u16string_view line)
    {
        constexpr std::u16string_view kCreatedBy = u"// Created by ";
        if (job_.creatorText.empty() && line.substr(0, kCreatedBy.size()) == kCreatedBy)
            job_.creatorText = CString(line.substr(kCreatedBy.size(), 31));
    }

    // A duplex job of fewer than two forms: without a form name it prints
    // simplex; otherwise, with no multiple-up, stack or advance set, its
    // records are not stacked.
    void ApplyDuplexRule()
    {
        if (flags_ & CVplJob::kReadQuiet)
            return;
        if ((job_.duplex != kJobDuplex && job_.duplex != kJobTumbleDuplex) || job_.formEntries.size() >= 2)
            return;
        const bool named = std::any_of(job_.formEntries.begin(), job_.formEntries.end(),
                                       [](const JobFormEntry& entry) { return !entry.name.empty(); });
        if (!named)
            job_.duplex = kJobSimplex;
        else if (!job_.multiUp && job_.stackSetting == 0 && !job_.advanceEveryPage)
            job_.stackSetting = -1;
    }

    void ReadNoDataCount(std::u16string_view value)
    {
        const std::u16string number = platform::Trim(value);
        job_.noDataCount = IsNumericText(number, false) ? std::max(0, TextToInt(number)) : 0;
        if (doc_)
            doc_->DataSettings.definition.noDataCount = job_.noDataCount;
        if (job_.noDataCount >= 1) {
            // Records without data: no data file is read.
            job_.dataFileName.clear();
            if (doc_)
                doc_->DataSettings.dataFileName.clear();
        }
    }

    // A resource set named by path is the file-name part, without the
    // extension ENV; one from outside the user folder is copied into it
    // first. The document takes a name it does not hold yet.
    // The open document of this record then reloads its set under that name.
    void ReadResourceSet(std::u16string_view value)
    {
        CString& name = job_.resourceSetName;
        name = UnquoteJobValue(platform::Trim(value), kMaxNameChars);
        if ((flags_ & CVplJob::kReadQuiet) || name.empty())
            return;
        if (IsAbsolutePath(name)) {
            CopyResourceSetIntoUserFolder(name);
            name = CString(WholeFileNamePart(name));
        }
        const NameAndExtension parts = SplitFileExtension(name);
        if (parts.extension == u"ENV")
            name = parts.name;
        if (doc_ && !platform::EqualsNoCase(platform::FieldText(doc_->ResourceSetName), name)) {
            platform::CopyToField(doc_->ResourceSetName, name);
            ReloadResourceSet();
        }
    }

    // The loader names the frame's set in force, which becomes the loaded
    // name in any case; a record no open document owns has nothing to load.
    void ReloadResourceSet()
    {
        Workspace* frame = GetWorkspace();
        if (!frame)
            return;
        int position = 0;
        while (CDravikDoc* document = frame->NextOpenDocument(position)) {
            if (static_cast<OrvexDoc_struct*>(document) != doc_)
                continue;
            frame->m_ResourceSetName = platform::FieldText(doc_->ResourceSetName);
            document->LoadResourceSet(frame, 0, false);
            return;
        }
    }

    void CopyResourceSetIntoUserFolder(const CString& path)
    {
        const CString userFolder = GetUserOrProgramFolder(false);
        const CString folder = SplitPath(path).folder;
        const auto bare = [](const CString& f) {
            CString n = platform::NormalizeSeparators(f);
            while (!n.empty() && n.back() == u'/')
                n.pop_back();
            return n;
        };
        if (platform::EqualsNoCase(bare(folder), bare(userFolder)))
            return;
        const CString target = bare(userFolder) + u"/" + CString(WholeFileNamePart(path));
        bool retry = true;
        while (retry) {
            retry = false;
            FileCopy(doc_, path, target, false, retry, CopyKeepNewer);
        }
    }

    CVplJob& job_;
    OrvexDoc_struct* doc_;
    int flags_;
    std::vector<CString> pendingConditions_;
};

_form_record FormRecordOfEntry(const JobFormEntry& entry)
{
    _form_record form;
    form.name = entry.name;
    // An empty background name means none.
    form.secondName = entry.backName.empty() ? CString(u"<None>") : entry.backName;
    form.jobConditions = entry.conditions;
    form.placement = entry.placement;
    return form;
}

}  // namespace

bool CVplJob::ReadJobFile(OrvexDoc_struct* doc, const CString& path, int flags)
{
    JobFileReader reader(*this, doc, flags);
    filePath = path;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        if (!(flags & kReadSilentOpen))
            reader.Report(10069, path);
        filePath.clear();
        return false;
    }
    if (bytes->size() > kMaxJobFileBytes) {
        reader.Report(17623, path);
        filePath.clear();
        return false;
    }
    // A job read again (the frame keeps its job object from one open to the
    // next) holds what its file says: a setting the file leaves out takes
    // its default, not the value the job held before.
    *this = CVplJob{};
    filePath = path;
    // The job is named after its file; '?' cannot stand in a name.
    name = SplitFileExtension(WholeFileNamePart(path)).name;
    std::erase(name, u'?');
    creatorText.clear();
    const bool read = reader.Read(SplitLines(DecodeJobFile(*bytes)));
    // The job sets of the ORDER statement; without them the forms make one
    // job set in their order. A position past the forms names none.
    for (const JobSetOrderArray& order : sheet.order) {
        JobSet set;
        set.name = order.name;
        for (const uint32_t position : order.positions) {
            if (position >= formEntries.size())
                continue;
            set.forms.push_back(FormRecordOfEntry(formEntries[position]));
        }
        jobSets.push_back(std::move(set));
        hasOrderList = true;
    }
    if (jobSets.empty() && !formEntries.empty()) {
        JobSet set;
        set.name = name;
        for (const JobFormEntry& entry : formEntries)
            set.forms.push_back(FormRecordOfEntry(entry));
        jobSets.push_back(std::move(set));
    }
    return read;
}

