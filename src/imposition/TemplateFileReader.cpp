/*
 * Turns the text of a template file into template structures in a list. The bytes are cut into
 * lines and the lines into tokens, and the keyword picks the fields of the open template to fill.
 * A TYPE line closes the template before it and opens the next; the end of the text closes the
 * last one. A faulty line of another kind is reported and drops the open template, and reading
 * resumes at the next good TYPE. Values are checked before they are applied, so a listed template
 * holds nothing from a line found faulty.
 */
#include "imposition/TemplateFileReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "imposition/TemplateFileTexts.h"
#include "imposition/TemplateLineTokenizer.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/FileContents.h"
#include "platform/files/FolderListing.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

// Sorted code unit by code unit: the reader finds a keyword by binary search.
constexpr std::array<std::u16string_view, 23> kTemplateKeywords = {
    u"BLEED", u"CREASE", u"CUTMARKS", u"CUTSTEP", u"DUPLEX", u"FLEXMODE", u"FORMNAME", u"IMAGES",
    u"MARGIN", u"MULTIUP", u"NAME", u"PERF", u"PITCH", u"PRINTIMAGES", u"PSIZE", u"SELECTION",
    u"SPLITPDF", u"STACKED", u"TEMPIMAGES", u"TYPE", u"VSIZE", u"XPERFS", u"ZSORT",
};

// The order must match the keyword table one for one, because the index found there is used as the
// enum value. A new keyword goes into both at its sorted place.
enum TemplateKeyword {
    kKwBleed, kKwCrease, kKwCutMarks, kKwCutStep, kKwDuplex, kKwFlexMode, kKwFormName, kKwImages,
    kKwMargin, kKwMultiUp, kKwName, kKwPerf, kKwPitch, kKwPrintImages, kKwPSize, kKwSelection,
    kKwSplitPdf, kKwStacked, kKwTempImages, kKwType, kKwVSize, kKwXPerfs, kKwZSort,
};

// Expects upper case. The search stops at the first entry not below the text, so the equality test
// is needed: "PERFS" stops at PITCH and is no keyword.
std::optional<int> FindTemplateKeyword(std::u16string_view upper)
{
    const auto it = std::lower_bound(kTemplateKeywords.begin(), kTemplateKeywords.end(), upper);
    if (it == kTemplateKeywords.end() || *it != upper)
        return std::nullopt;
    return static_cast<int>(it - kTemplateKeywords.begin());
}

// x / 1000 toward zero.
int32_t Whole(int32_t x)
{
    return x / 1000;
}

// Folds a to z only; other characters come back unchanged.
char16_t FoldLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Counts the writer gives as unsigned or whole numbers: a negative one, or
// one that would not read back, makes the line faulty.
constexpr int32_t kLargestTemplateCount = 2147483;

// Numbers are held in thousandths in 32 bits, which sets the limit: 2147483 becomes 2147483000 and
// fits, while 2147484000 would pass 2147483647.
bool CountFits(int64_t value)
{
    return value >= 0 && value <= kLargestTemplateCount;
}

// The integer at the start of the text, as the C library reads one.
int32_t LeadingInteger(std::u16string_view text)
{
    // "12abc" gives 12, "-5" gives -5, and text without leading digits gives 0.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the digits
        // run; a number too large reads as 0.
        if (value > INT32_MAX)
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t NumberAt(const TemplateLineTokens& t, size_t i, int32_t fallback)
{
    return i < t.numbers.size() ? t.numbers[i] : fallback;
}

// Works in 64 bits so that the lowest 32-bit value can be negated too.
int64_t Magnitude(int64_t v)
{
    return v < 0 ? -v : v;
}

// The values that go back to the file as counts must read back.
bool TemplateValuesFit(int keyword, const TemplateLineTokens& t)
{
    // The fallbacks must be the ones used when the line is applied, otherwise a line with values
    // left out would be tested on other numbers than it stores.
    const auto rounded = [&t](size_t i, int32_t fallback) { return int64_t{MilliDotsToDots(NumberAt(t, i, fallback))}; };
    switch (keyword) {
    case kKwType:
        if (t.numbers.size() >= 2)
            return CountFits(Whole(t.numbers[0])) && CountFits(Whole(t.numbers[1]));
        return CountFits(LeadingInteger(t.valueText));
    case kKwMultiUp: {
        // The mode is chosen as in ApplyMultiUp, because it decides whether the first number is a
        // repeat or a row count.
        const char16_t mode = t.texts.empty() ? t.letter : (t.texts[0].empty() ? u'\0' : t.texts[0].front());
        if (MultiUpModeFromLetter(mode) == kMultiUpCustom)
            return CountFits(Magnitude(rounded(0, 0)));
        // A repeat may be negative, as its sign is a marker of its own, so its magnitude is
        // tested.
        return CountFits(rounded(0, 1000)) && CountFits(rounded(1, 1000)) && CountFits(Magnitude(rounded(2, 0)));
    }
    case kKwStacked:
    case kKwZSort:
        return CountFits(rounded(0, 0));
    case kKwCutMarks: {
        // Length and offset are tested for the custom kind alone, since they are stored for no
        // other.
        const bool custom = t.texts.size() > 1 && !t.texts[1].empty() && FoldLetter(t.texts[1].front()) == u'C';
        return CountFits(Whole(NumberAt(t, 0, 2000))) && CountFits(Whole(NumberAt(t, 1, 2000)))
            && (!custom || (CountFits(rounded(2, 4000)) && CountFits(Magnitude(rounded(3, 0)))));
    }
    case kKwCutStep:
        return CountFits(Whole(NumberAt(t, 0, kCutStepEnd * 1000)));
    default:
        return true;
    }
}

class TemplateFileReading {
public:
    TemplateFileReading(OrvexDoc_struct& doc, std::u16string_view tableName, TemplateList& list, int32_t listValue,
                        bool builtIn)
        : doc_(doc), tableName_(tableName), list_(list), listValue_(listValue), builtIn_(builtIn)
    {
    }

    void ReadLine(int lineNumber, std::u16string_view line);
    void Finish() { CloseTemplate(); }
    bool HadErrors() const { return hadErrors_; }

private:
    void ReportLine(int lineNumber, std::u16string_view line);
    // Does nothing without an open template, so it can be called at a TYPE line and at the end
    // alike. The reset leaves open_ null whatever the placing did with the pointer.
    void CloseTemplate()
    {
        if (open_)
            PlaceTemplateInList(list_, std::move(open_));
        open_.reset();
    }
    void OpenTemplate(const TemplateLineTokens& tokens);
    void Apply(int keyword, const TemplateLineTokens& tokens);
    void ApplyMultiUp(const TemplateLineTokens& tokens);
    void DeriveFeedCode();

    OrvexDoc_struct& doc_;
    // A view, so the caller's name has to outlive the reading.
    std::u16string_view tableName_;
    TemplateList& list_;
    int32_t listValue_;
    bool builtIn_;
    // Null before the first TYPE and after a faulty line; the apply methods count on it being set.
    std::unique_ptr<ImportTemplateStructure> open_;
    bool seenType_ = false;
    // Set by a faulty line or a template that could not be made, and cleared by the next good
    // TYPE.
    bool skipping_ = false;
    bool hadErrors_ = false;
    // The slot the next CUTSTEP line fills; starts at 0 for each template.
    int cutStep_ = 0;
};

int32_t NumberOr(const TemplateLineTokens& t, size_t i, int32_t fallback)
{
    return i < t.numbers.size() ? t.numbers[i] : fallback;
}

CString TextOr(const TemplateLineTokens& t, size_t i)
{
    return i < t.texts.size() ? t.texts[i] : CString();
}

char16_t FirstOf(const TemplateLineTokens& t, size_t i)
{
    return i < t.texts.size() && !t.texts[i].empty() ? t.texts[i].front() : u'\0';
}

void TemplateFileReading::ReportLine(int lineNumber, std::u16string_view line)
{
    // Gives for example "7: 'PSIZE x'", or just the number when there is no text.
    const CString where = line.empty() ? platform::Format(u"%d", lineNumber)
                                       : platform::Format(u"%d: '%s'", lineNumber, CString(line));
    ReportError(doc_, 10063, CString(FileNamePart(tableName_)), where);
    hadErrors_ = true;
}

void TemplateFileReading::ReadLine(int lineNumber, std::u16string_view line)
{
    // Blanks go first, so an indented semicolon still starts a comment line.
    while (!line.empty() && (line.front() == u' ' || line.front() == u'\t'))
        line.remove_prefix(1);
    if (line.empty() || line.front() == u';')
        return;
    const TemplateLineTokens tokens = TokenizeTemplateLine(line);
    const CString upper = platform::ToUpper(tokens.keyword);
    const std::optional<int> keyword = FindTemplateKeyword(upper);
    // While skipping, a line the tokenizer rejects is still reported, but an unknown keyword or a
    // value out of range passes silently, since its template is already gone.
    if (skipping_ && !(keyword == kKwType && !tokens.error)) {
        if (tokens.error)
            ReportLine(lineNumber, line);
        return;
    }
    // The order matters: the keyword is read by the value test only once it is known to exist.
    if (tokens.error || !keyword || !TemplateValuesFit(*keyword, tokens)) {
        ReportLine(lineNumber, line);
        // A faulty TYPE line ends the template before it, which was whole.
        if (keyword == kKwType)
            CloseTemplate();
        // A template hit by a faulty line never reaches the list, even if the lines before it were
        // good.
        open_.reset();
        skipping_ = true;
        return;
    }
    if (*keyword == kKwType) {
        skipping_ = false;
        seenType_ = true;
        // The template before goes into the list first, because opening the new one overwrites
        // open_.
        CloseTemplate();
        OpenTemplate(tokens);
        return;
    }
    // Good lines before the first TYPE have no template to go to and are passed over without a
    // message.
    if (!seenType_ || !open_)
        return;
    Apply(*keyword, tokens);
}

void TemplateFileReading::OpenTemplate(const TemplateLineTokens& tokens)
{
    open_ = NewImportTemplate(builtIn_);
    cutStep_ = 0;
    // Without a template the lines up to the next TYPE are skipped, with no message from here.
    if (!open_) {
        skipping_ = true;
        return;
    }
    if (tokens.numbers.size() >= 2) {
        // Numbers of 5000 and 12000 give type 5 and template number 12. With fewer than two
        // numbers the type is read from the raw text and the template number is 0.
        open_->type = static_cast<uint32_t>(Whole(tokens.numbers[0]));
        open_->templateNumber = Whole(tokens.numbers[1]);
        if (tokens.numbers.size() >= 3)
            open_->templateFlag = static_cast<uint8_t>(Whole(tokens.numbers[2]));
    } else {
        open_->type = static_cast<uint32_t>(LeadingInteger(tokens.valueText));
        open_->templateNumber = 0;
    }
    open_->listValue = listValue_;
}

// Runs with the MULTIUP line, so it sees the paper orientation and long edge feed that a PSIZE
// line has set by then. Long edge feed alone settles the code; otherwise the start of the first
// form's name decides, and only for the two types tested. In other cases the code stays as it was.
void TemplateFileReading::DeriveFeedCode()
{
    ImportTemplateStructure& t = *open_;
    const bool odd = (t.paperOrientation & 1) != 0;
    if (t.longEdgeFeed) {
        t.feedCode = odd ? 2 : 1;
        return;
    }
    if (t.layoutForm1.empty() || (t.type != kTemplateVoruVod && t.type != kTemplateTriumph))
        return;
    const bool longFeedForm = t.type == kTemplateVoruVod
        ? platform::StartsWithNoCase(t.layoutForm1, u"VUVLetter2Template")
            || platform::StartsWithNoCase(t.layoutForm1, u"MBMA4-PTemplate")
        : platform::StartsWithNoCase(t.layoutForm1, u"VUVTriumphLetter2Template")
            || platform::StartsWithNoCase(t.layoutForm1, u"VUVTriumphA4-PTemplate");
    // The two feeds give opposite codes: for an odd orientation a long feed form gives 2 and
    // another form 1.
    if (longFeedForm)
        t.feedCode = odd ? 2 : 1;
    else
        t.feedCode = odd ? 1 : 2;
}

void TemplateFileReading::ApplyMultiUp(const TemplateLineTokens& tokens)
{
    ImportTemplateStructure& t = *open_;
    const char16_t modeLetter = tokens.texts.empty() ? tokens.letter : FirstOf(tokens, 0);
    t.multiUpMode = MultiUpModeFromLetter(modeLetter);
    const auto setRepeat = [&t](int32_t value) {
        // The sign moves into dataRepeatPositive and the magnitude is kept, so -3 is stored as 3
        // with the flag at 0.
        if (value < 0) {
            value = -value;
            t.dataRepeatPositive = 0;
        }
        t.dataRepeat = value;
    };
    if (t.multiUpMode == kMultiUpCustom) {
        setRepeat(MilliDotsToDots(NumberOr(tokens, 0, 0)));
        t.layoutForm1 = TextOr(tokens, 1);
        t.layoutForm2 = TextOr(tokens, 2);
        // After the repeat the numbers come in pairs of x and y. Four numbers make two ups, the
        // second with a y of 0. Texts from the fourth on give the orientations in the same order,
        // and a missing one counts as 1.
        for (size_t k = 0; 1 + 2 * k < tokens.numbers.size(); ++k) {
            TemplateMultiUp up;
            const char16_t letter = FirstOf(tokens, 3 + k);
            up.orientation = letter != u'\0' ? OrientationCodeFromLetter(letter) : 1;
            up.x = tokens.numbers[1 + 2 * k];
            up.y = NumberOr(tokens, 2 + 2 * k, 0);
            t.customUps.push_back(up);
        }
    } else {
        t.upRows = static_cast<uint32_t>(MilliDotsToDots(NumberOr(tokens, 0, 1000)));
        t.upColumns = static_cast<uint32_t>(MilliDotsToDots(NumberOr(tokens, 1, 1000)));
        setRepeat(MilliDotsToDots(NumberOr(tokens, 2, 0)));
        // A repeat of 1 is stored as 0 here, whereas the custom mode keeps it.
        if (t.dataRepeat == 1)
            t.dataRepeat = 0;
        t.layoutForm1 = TextOr(tokens, 1);
        t.layoutForm2 = TextOr(tokens, 2);
    }
    DeriveFeedCode();
}

// Needs an open template and values that passed TemplateValuesFit. Fields of lines that do not
// occur keep what the new template came with.
void TemplateFileReading::Apply(int keyword, const TemplateLineTokens& tokens)
{
    ImportTemplateStructure& t = *open_;
    const auto& n = tokens.numbers;
    switch (keyword) {
    case kKwName:
        // A name written as a bare number arrives without a text and is turned back into digits.
        if (!tokens.texts.empty())
            t.name = tokens.texts[0];
        else if (!n.empty())
            t.name = platform::Format(u"%u", static_cast<uint32_t>(MilliDotsToDots(n[0])));
        break;
    case kKwSelection:
        if (!tokens.texts.empty())
            t.selection = DecodeSelectionText(tokens.texts[0]);
        break;
    case kKwFormName:
        // Repeated lines add to the names; they do not replace them.
        t.formNames.insert(t.formNames.end(), tokens.texts.begin(), tokens.texts.end());
        break;
    case kKwTempImages:
        // Differs from IMAGES only by this flag: the names go into the same list.
        t.temporaryImages = 1;
        [[fallthrough]];
    case kKwImages:
        t.images.insert(t.images.end(), tokens.texts.begin(), tokens.texts.end());
        break;
    case kKwPrintImages:
        t.printImages.insert(t.printImages.end(), tokens.texts.begin(), tokens.texts.end());
        break;
    case kKwVSize:
        t.designOrientation = OrientationCodeFromLetter(tokens.letter);
        t.designWidth = NumberOr(tokens, 0, 0);
        t.designHeight = NumberOr(tokens, 1, 0);
        // The comparison is exact, so a lower case "r" does not count; the "L" of PSIZE is treated
        // alike.
        t.designRotated = TextOr(tokens, 1) == u"R" ? 1 : 0;
        t.hasDesignSize = 1;
        break;
    case kKwPSize:
        t.paperOrientation = OrientationCodeFromLetter(tokens.letter);
        t.paperWidth = NumberOr(tokens, 0, 0);
        t.paperHeight = NumberOr(tokens, 1, 0);
        t.longEdgeFeed = TextOr(tokens, 1) == u"L" ? 1 : 0;
        t.paperFlag = 0;
        t.hasPaperSize = 1;
        break;
    case kKwMultiUp:
        ApplyMultiUp(tokens);
        break;
    case kKwMargin:
        t.marginLeft = NumberOr(tokens, 0, 0);
        t.marginRight = NumberOr(tokens, 1, 0);
        t.marginTop = NumberOr(tokens, 2, 0);
        t.marginBottom = NumberOr(tokens, 3, 0);
        t.hasMargins = 1;
        // The fifth value is optional, and without it the minimum margin is left alone.
        if (n.size() > 4)
            t.minimumMargin = n[4];
        break;
    case kKwPitch:
        t.pitchHorizontal = NumberOr(tokens, 0, 0);
        t.pitchVertical = NumberOr(tokens, 1, 0);
        t.hasPitch = 1;
        break;
    case kKwBleed:
        t.bleed = NumberOr(tokens, 0, 0);
        // A bleed of 0 counts as no bleed, even though the line is there.
        t.hasBleed = t.bleed != 0 ? 1 : 0;
        break;
    case kKwCutMarks: {
        const char16_t letter = FirstOf(tokens, 0);
        const char16_t kind = FirstOf(tokens, 1);
        t.cropMarksV = FoldLetter(letter) == u'V' ? 1 : 0;
        t.cropMarksCustom = FoldLetter(kind) == u'C' ? 1 : 0;
        t.cropMarksHor = static_cast<uint32_t>(Whole(NumberOr(tokens, 0, 2000)));
        t.cropMarksVer = static_cast<uint32_t>(Whole(NumberOr(tokens, 1, 2000)));
        // For other kinds the length and offset keep their earlier values.
        if (t.cropMarksCustom) {
            t.cropMarkLength = NumberOr(tokens, 2, 4000);
            t.cropMarkOffset = NumberOr(tokens, 3, 0);
        }
        t.hasCropMarks = 1;
        break;
    }
    case kKwCrease:
        // The whole array is written, with 0 for missing values, so a second line replaces the
        // first completely.
        for (size_t i = 0; i < t.creases.size(); ++i)
            t.creases[i] = NumberOr(tokens, i, 0);
        break;
    case kKwPerf:
        for (size_t i = 0; i < t.perforations.size(); ++i)
            t.perforations[i] = NumberOr(tokens, i, 0);
        break;
    case kKwCutStep:
        if (cutStep_ < kTemplateCutSteps) {
            // Overwrites the end mark left by the line before and sets a new one in the next slot:
            // after two lines slots 0 and 1 hold steps and slot 2 the mark. A full table has no
            // mark, so a reader must also stop at its size.
            t.cutStepValue1[static_cast<size_t>(cutStep_)] = Whole(NumberOr(tokens, 0, kCutStepEnd * 1000));
            t.cutStepValue2[static_cast<size_t>(cutStep_)] = Whole(NumberOr(tokens, 1, 0));
            if (cutStep_ + 1 < kTemplateCutSteps) {
                ++cutStep_;
                t.cutStepValue1[static_cast<size_t>(cutStep_)] = kCutStepEnd;
            }
        }
        break;
    case kKwStacked:
    case kKwZSort:
        // Both keywords fill the same fields and differ in this flag, so the later line wins.
        t.stacked = keyword == kKwStacked ? 1 : 0;
        t.stackCount = static_cast<uint32_t>(MilliDotsToDots(NumberOr(tokens, 0, 0)));
        t.stackMarkB = TextOr(tokens, 0) == u"B" ? 1 : 0;
        break;
    case kKwDuplex:
        t.duplexMode = DuplexModeFromLetter(tokens.letter);
        // The back orientation changes only when the line names one.
        if (FirstOf(tokens, 1) != u'\0')
            t.backOrientation = OrientationCodeFromLetter(FirstOf(tokens, 1));
        break;
    case kKwSplitPdf:
        t.hasSplitPdf = 1;
        t.splitPdfFirst = TextOr(tokens, 0);
        t.splitPdfSecond = TextOr(tokens, 1);
        break;
    default:  // FLEXMODE and XPERFS are accepted and carry nothing
        break;
    }
}

}  // namespace

CString TemplateFilePath(std::u16string_view fileName)
{
    if (IsAbsolutePath(fileName))
        return CString(fileName);
    // The name is joined on directly, so the folder has to end in a separator.
    return GetUserOrProgramFolder(false) + CString(fileName);
}

void ReadTemplateText(OrvexDoc_struct& doc, std::string_view bytes, std::u16string_view tableName,
                      TemplateList& list, int32_t listValue, bool builtIn, bool& hadErrors)
{
    TemplateFileReading reading(doc, tableName, list, listValue, builtIn);
    int lineNumber = 0;
    size_t start = 0;
    // A line feed at the very end starts no further line, and a last line without one is still
    // read. Empty lines are counted too, so the numbers in messages match the file.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        reading.ReadLine(++lineNumber, WideFromNarrowWidening(line));
        start = end + 1;
    }
    // The last template has no TYPE line after it to close it, so without this call it would be
    // lost.
    reading.Finish();
    hadErrors = reading.HadErrors();
}

bool ReadTemplateFile(OrvexDoc_struct& doc, std::u16string_view fileName, TemplateList& list, int32_t listValue,
                      bool builtIn, bool& hadErrors)
{
    // Cleared first, so a return of false leaves no stale value behind.
    hadErrors = false;
    // Template files come from systems that ignore the case of names.
    const std::optional<CString> found = platform::FindExistingPathNoCase(TemplateFilePath(fileName));
    if (!found || FileExistsState(*found) == NoSuchFile)
        return false;
    const CString& path = *found;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes)
        return false;
    ReadTemplateText(doc, *bytes, path, list, listValue, builtIn, hadErrors);
    // True means the file was read; faulty lines show in hadErrors alone.
    return true;
}
