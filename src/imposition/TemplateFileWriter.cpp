/*
 * Turns templates into keyword lines and stores the user's own ones in a file. WriteTemplateFile
 * derives the path with UserTemplateFilePath, gets the bytes from FormatTemplateFileText and hands
 * both to an atomic write. FormatTemplateFileText joins the lines that FormatTemplateLines builds
 * for each entry it keeps. Within a template the TYPE line comes first and NAME second, and
 * optional settings follow only when they are set. The helpers build single lines or lists, and
 * their field order has to fit what the line tokenizer and its users read.
 */
#include "imposition/TemplateFileWriter.h"

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "imposition/TemplateFileReader.h"
#include "imposition/TemplateFileTexts.h"
#include "core/MilliDotsToDots.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FolderListing.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

CString JoinListNames(const std::vector<CString>& names)
{
    CString text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += u',';
        text += QuoteTemplateListName(names[i]);
    }
    return text;
}

// The leading non-zero entries, as the reader's list ends at the first 0.
template <size_t N>
CString JoinDistances(const std::array<int32_t, N>& values)
{
    CString text;
    // A full array has no closing 0, so the size ends the loop as well. Of 5000, 0, 7000 only the
    // 5000 is written.
    for (size_t i = 0; i < N && values[i] != 0; ++i) {
        if (i > 0)
            text += u',';
        text += FormatThousandths(values[i]);
    }
    return text;
}

// Builds the form name fields with their leading commas. The names are told apart by position, so
// a second name without a first gets '' as a placeholder: ,'',Back. With `keepEmpty` both fields
// are written even when empty, because more fields follow them in the custom layout.
CString TwoFormNames(const ImportTemplateStructure& t, bool keepEmpty)
{
    const bool first = !t.layoutForm1.empty();
    const bool second = !t.layoutForm2.empty();
    const CString a = first ? QuoteTemplateListName(t.layoutForm1) : CString(u"''");
    const CString b = second ? QuoteTemplateListName(t.layoutForm2) : CString(u"''");
    if (keepEmpty || (first && second))
        return u"," + a + u"," + b;
    if (first)
        return u"," + a;
    if (second)
        return u",''," + b;
    return {};
}

// Rows and columns share one short form; any other mode is written as D with its list of
// positions, so the caller has to leave out kMultiUpNone.
CString MultiUpLine(const ImportTemplateStructure& t)
{
    const int32_t repeat = t.dataRepeatPositive ? t.dataRepeat : -t.dataRepeat;
    if (t.multiUpMode == kMultiUpRows || t.multiUpMode == kMultiUpColumns) {
        CString line = platform::Format(u"MULTIUP=%c,%u,%u", t.multiUpMode == kMultiUpRows ? u'R' : u'C', t.upRows,
                                        t.upColumns);
        // The repeat field may be left out only when no form name follows, since the names come
        // after it. With 2 rows, 3 columns, a positive repeat of 1 and the first form Front the
        // line is MULTIUP=R,2,3,0,Front.
        if (t.dataRepeat < 0 || t.dataRepeat > 1 || !t.layoutForm1.empty() || !t.layoutForm2.empty()) {
            line += platform::Format(u",%d", repeat == 1 ? 0 : repeat);
            line += TwoFormNames(t, false);
        }
        return line + u"\n";
    }
    CString line = platform::Format(u"MULTIUP=D,%d", repeat) + TwoFormNames(t, true);
    // Each position adds three fields: orientation letter, x and y.
    for (const TemplateMultiUp& up : t.customUps)
        line += platform::Format(u",%c,%s,%s", OrientationLetter(up.orientation), FormatThousandths(up.x),
                                 FormatThousandths(up.y));
    return line + u"\n";
}

// Custom marks count as default too when length and offset hold the values 100 and 5. These are
// compared as stored, before MilliDotsToDots is applied.
bool CropMarksAreDefault(const ImportTemplateStructure& t)
{
    return t.cropMarksHor == 2 && t.cropMarksVer == 2 && !t.cropMarksV
        && (!t.cropMarksCustom || (t.cropMarkLength == 100 && t.cropMarkOffset == 5));
}

CString CropMarksLine(const ImportTemplateStructure& t)
{
    const char16_t letter = t.cropMarksV ? u'V' : u'P';
    // Custom marks are tested first, because their length and offset must be written even when
    // both counts are 2. Otherwise counts of 2 are implied by the letter alone, and 1 and 2 give
    // CUTMARKS=P,S,1,2.
    if (t.cropMarksCustom)
        return platform::Format(u"CUTMARKS=%c,C,%u,%u,%u,%d\n", letter, t.cropMarksHor, t.cropMarksVer,
                                static_cast<uint32_t>(MilliDotsToDots(t.cropMarkLength)),
                                MilliDotsToDots(t.cropMarkOffset));
    if (t.cropMarksHor == 2 && t.cropMarksVer == 2)
        return platform::Format(u"CUTMARKS=%c\n", letter);
    return platform::Format(u"CUTMARKS=%c,S,%u,%u\n", letter, t.cropMarksHor, t.cropMarksVer);
}

}  // namespace

CString FormatTemplateLines(const ImportTemplateStructure& t)
{
    CString text = platform::Format(u"TYPE=%u", t.type);
    if (t.templateNumber != 0) {
        // The flag is the third field, so it can stand only after a template number; with number 0
        // it is not written, whatever the type.
        const bool flag = (t.type == kTemplateVoruVod || t.type == kTemplateTriumph) && t.templateFlag;
        text += platform::Format(u",%u%s", static_cast<uint32_t>(t.templateNumber), flag ? u",1" : u"");
    }
    text += u"\n";
    text += t.name.empty() ? CString(u"NAME='Unnamed Template'\n") : u"NAME=" + QuoteTemplateName(t.name) + u"\n";
    // Encoding has to come before quoting. It turns each backslash of the text into a code, so the
    // backslashes left in the line are those that QuoteFileText puts before quotes, and a text
    // ending in one cannot hide the closing quote.
    if (!t.selection.empty())
        text += u"SELECTION=" + QuoteFileText(EncodeSelectionText(t.selection)) + u"\n";
    if (!t.formNames.empty())
        text += u"FORMNAME=" + JoinListNames(t.formNames) + u"\n";
    if (!t.images.empty())
        text += (t.temporaryImages ? u"TEMPIMAGES=" : u"IMAGES=") + JoinListNames(t.images) + u"\n";
    if (!t.printImages.empty())
        text += u"PRINTIMAGES=" + JoinListNames(t.printImages) + u"\n";
    if (t.hasDesignSize)
        text += platform::Format(u"VSIZE=%c,%s,%s%s\n", OrientationLetter(t.designOrientation),
                                 FormatThousandths(t.designWidth), FormatThousandths(t.designHeight),
                                 t.designRotated ? u",R" : u"");
    if (t.hasPaperSize)
        text += platform::Format(u"PSIZE=%c,%s,%s%s\n", OrientationLetter(t.paperOrientation),
                                 FormatThousandths(t.paperWidth), FormatThousandths(t.paperHeight),
                                 t.longEdgeFeed ? u",L" : u"");
    if (t.multiUpMode != kMultiUpNone)
        text += MultiUpLine(t);
    if (t.hasMargins) {
        text += platform::Format(u"MARGIN=%s,%s,%s,%s", FormatThousandths(t.marginLeft),
                                 FormatThousandths(t.marginRight), FormatThousandths(t.marginTop),
                                 FormatThousandths(t.marginBottom));
        // The minimum margin is an optional fifth field; 0 leaves it out.
        if (t.minimumMargin != 0)
            text += u"," + FormatThousandths(t.minimumMargin);
        text += u"\n";
    }
    if (t.hasPitch)
        text += platform::Format(u"PITCH=%s,%s\n", FormatThousandths(t.pitchHorizontal),
                                 FormatThousandths(t.pitchVertical));
    if (t.stackCount > 0)
        text += platform::Format(u"%s=%u%s\n", t.stacked ? u"STACKED" : u"ZSORT", t.stackCount,
                                 t.stackMarkB ? u",B" : u"");
    // Other modes give no DUPLEX line. The letters are those DuplexModeFromLetter turns back into
    // 1 and 2.
    if (t.duplexMode == 1 || t.duplexMode == 2) {
        text += platform::Format(u"DUPLEX=%c", t.duplexMode == 1 ? u'D' : u'T');
        if (t.backOrientation != kBackOrientationNone)
            text += platform::Format(u",%c", OrientationLetter(t.backOrientation));
        text += u"\n";
    }
    if (t.hasSplitPdf) {
        // The first text is written even when empty, which keeps the second one in its place.
        text += u"SPLITPDF=" + QuoteFileText(t.splitPdfFirst);
        if (!t.splitPdfSecond.empty())
            text += u"," + QuoteFileText(t.splitPdfSecond);
        text += u"\n";
    }
    if ((t.cropMarksHor > 0 || t.cropMarksVer > 0) && !CropMarksAreDefault(t))
        text += CropMarksLine(t);
    if (t.hasBleed)
        text += u"BLEED=" + FormatThousandths(t.bleed) + u"\n";
    // JoinDistances stops at the first 0, so without this test a leading 0 would give a CREASE
    // line with no value.
    if (t.creases[0] != 0)
        text += u"CREASE=" + JoinDistances(t.creases) + u"\n";
    if (t.perforations[0] != 0)
        text += u"PERF=" + JoinDistances(t.perforations) + u"\n";
    // One line for each step up to the end mark; a full array without the mark ends at its size.
    for (size_t i = 0; i < t.cutStepValue1.size() && t.cutStepValue1[i] != kCutStepEnd; ++i)
        text += platform::Format(u"CUTSTEP=%u,%ld\n", static_cast<uint32_t>(t.cutStepValue1[i]),
                                 static_cast<long>(t.cutStepValue2[i]));
    return text;
}

std::string FormatTemplateFileText(const TemplateList& list)
{
    std::string bytes;
    for (const auto& entry : list) {
        if (!entry || entry->builtIn)
            continue;
        // Characters from 128 to 255 keep their code as a single byte. Selection characters above
        // 255 are already written as 0x codes here and so do not turn into '?'.
        for (const char16_t c : FormatTemplateLines(*entry))
            bytes += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return bytes;
}

CString UserTemplateFilePath(std::u16string_view fileName)
{
    const NameAndExtension parts = SplitFileExtension(fileName);
    const std::u16string_view base = parts.name;
    // The length test must come first: for a base shorter than 5 characters the unsigned
    // subtraction would wrap and substr would throw. The name forms.tpl becomes forms_user.tpl,
    // while forms_USER.tpl stays as it is.
    const bool alreadyUser = base.size() >= 5 && platform::EqualsNoCase(base.substr(base.size() - 5), u"_user");
    CString name = alreadyUser ? CString(base) : CString(base) + u"_user";
    if (!parts.extension.empty())
        name += u"." + parts.extension;
    const CString path = TemplateFilePath(name);
    // A file that the lookup without regard to case finds is used under its existing name;
    // otherwise the composed path stands.
    return platform::FindExistingPathNoCase(path).value_or(path);
}

bool WriteTemplateFile(OrvexDoc_struct& doc, std::u16string_view fileName, const TemplateList& list)
{
    // A name of nothing but blanks ends here with false and without a message. A list without user
    // templates, in contrast, is written as an empty file.
    const CString trimmed = CopyTrimTrailingBlanks(fileName, fileName.size());
    if (trimmed.empty())
        return false;
    const CString path = UserTemplateFilePath(trimmed);
    const platform::OsResult written = platform::WriteFileAtomically(path, FormatTemplateFileText(list));
    if (!written) {
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(written.error, path), path);
        return false;
    }
    return true;
}
