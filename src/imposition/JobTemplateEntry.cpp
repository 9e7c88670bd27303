/*
 * Builds a template entry from a job's values and stores it in the template list and file.
 * FillTemplateFromJob works in a fixed order: it settles the page size, then the sheet, then the
 * multiple-up mode, and last the margins and pitches, because later steps read the sizes set by
 * earlier ones. SaveJobTemplate then takes ownership of a filled entry, puts it into the list and
 * writes the list out.
 */
#include "imposition/JobTemplateEntry.h"

#include <algorithm>
#include <cstdlib>

#include "imposition/TemplateFileWriter.h"
#include "platform/text/Format.h"

namespace {

// The pitch the template stores: a gap well below the page size gets the
// size added; a value above half of it is a pitch already.
int32_t TemplatePitch(int32_t gap, int32_t size)
{
    // With a size of 300000, a gap of 6000 becomes 306000, while 306000 is kept as it is. Exactly
    // half, 150000, still counts as a gap.
    return gap > size / 2 ? gap : gap + size;
}

// Row or column order, each with its back-side ordering variant.
uint32_t TemplateOrderMode(const JobTemplateSource& source)
{
    if (source.backSideOrder)
        return source.columnOrder ? kMultiUpBackSideColumns : kMultiUpBackSideRows;
    return source.columnOrder ? kMultiUpColumns : kMultiUpRows;
}

// The job's stack value: stacked counts below 0, ZSORT above, none 0.
int32_t TemplateStackValue(const MultiUpJobValues& job)
{
    // The sign carries the method on to the caller, so a stack size of either sign must come out
    // negative here.
    if (job.method == 1)
        return -std::abs(job.stackSize);
    return job.method == 2 ? job.stackSize : 0;
}

}  // namespace

void FillTemplateFromJob(ImportTemplateStructure& entry, const MultiUpJobValues& job, const JobTemplateSource& source)
{
    entry.name = source.name;
    entry.type = source.type;
    entry.templateNumber = source.number;

    int32_t width = source.virtualWidth ? source.virtualWidth : source.pageWidth;
    int32_t height = source.virtualHeight ? source.virtualHeight : source.pageHeight;
    const bool portrait = (source.pageOrientation & 1) != 0;
    // Swaps when the sides contradict the orientation: an odd code with 400 by 300 becomes 300 by
    // 400, and an even code with 300 by 400 becomes 400 by 300. Equal sides may be swapped without
    // effect.
    if (portrait == (width > height))
        std::swap(width, height);
    entry.designOrientation = source.pageOrientation;
    entry.designWidth = width;
    entry.designHeight = height;

    entry.paperOrientation = source.sheetOrientation;
    // The fallback uses the sides after the swap, so a sheet taken from the page follows the
    // page's orientation.
    entry.paperWidth = source.sheetWidth ? source.sheetWidth : width;
    entry.paperHeight = source.sheetHeight ? source.sheetHeight : height;
    entry.hasPaperSize = 1;

    entry.bleed = job.bleed;
    entry.hasBleed = job.bleed != 0 ? 1 : 0;

    if (job.multiUp) {
        entry.hasDesignSize = 1;
        if (job.HasCustomPositions()) {
            entry.multiUpMode = kMultiUpCustom;
            // An up needs both coordinates, so surplus entries of the longer list are dropped. A
            // missing rotation is stored as 1.
            const size_t count = std::min(job.customX.size(), job.customY.size());
            entry.customUps.clear();
            for (size_t i = 0; i < count; ++i) {
                const uint32_t turn = i < job.customRotations.size() ? static_cast<uint32_t>(job.customRotations[i]) : 1;
                entry.customUps.push_back({turn, job.customX[i], job.customY[i]});
            }
        } else {
            entry.multiUpMode = TemplateOrderMode(source);
        }
    } else {
        // Without multiple-up the virtual page is the sheet.
        entry.hasDesignSize = 0;
        // These lines replace the page values set above, so the sheet must be known by now, and
        // the pitches below then start from the sheet size.
        entry.multiUpMode = kMultiUpNone;
        entry.designOrientation = entry.paperOrientation;
        entry.designWidth = entry.paperWidth;
        entry.designHeight = entry.paperHeight;
    }
    entry.layoutForm1 = job.frontBackground;
    entry.layoutForm2 = job.backBackground;
    // A repeat of 1 is stored as 0, the same as no repeat.
    entry.dataRepeat = job.dataRepeat > 1 ? job.dataRepeat : 0;
    entry.dataRepeatPositive = job.sameRecord ? 0 : 1;
    entry.upColumns = static_cast<uint32_t>(std::max(job.columns, 0));
    entry.upRows = static_cast<uint32_t>(std::max(job.rows, 0));
    const int32_t stack = TemplateStackValue(job);
    entry.stackCount = static_cast<uint32_t>(std::abs(stack));
    // The count loses its sign, so this flag keeps the difference for VoruVod: method 2 with size
    // 5 gives count 5 and flag 1, method 1 with size 5 gives count 5 and flag 0.
    entry.stacked = source.type == kTemplateVoruVod && stack >= 1 ? 1 : 0;
    entry.hasCropMarks = job.cropMarks ? 1 : 0;

    // Clearing first leaves zeros behind a short list when the entry is reused; values beyond the
    // template's capacity are dropped.
    entry.creases.fill(0);
    std::copy_n(job.creases.begin(), std::min<size_t>(job.creases.size(), kTemplateCreases), entry.creases.begin());
    entry.perforations.fill(0);
    std::copy_n(job.perforations.begin(), std::min<size_t>(job.perforations.size(), kTemplatePerforations),
                entry.perforations.begin());

    entry.marginLeft = job.marginLeft + job.bleed;
    entry.marginRight = job.marginRight + job.bleed;
    entry.marginTop = job.marginTop + job.bleed;
    entry.marginBottom = job.marginBottom + job.bleed;
    entry.minimumMargin = job.minimumMargin;
    // Tests the job's own margins, before the bleed is added, so a job with bleed alone does not
    // count as having margins.
    entry.hasMargins = job.marginLeft || job.marginRight || job.marginTop || job.marginBottom ? 1 : 0;

    // True when either gap is nonzero: gapH 0 with gapV 500 fails the first test and passes the
    // second.
    if (job.gapH != 0 || job.gapH != job.gapV) {
        entry.pitchHorizontal = TemplatePitch(job.gapH, entry.designWidth);
        entry.pitchVertical = TemplatePitch(job.gapV, entry.designHeight);
    } else {
        entry.pitchHorizontal = entry.designWidth;
        entry.pitchVertical = entry.designHeight;
    }
    const bool pitchSet = entry.pitchHorizontal != entry.designWidth || entry.pitchVertical != entry.designHeight;
    entry.hasPitch = entry.hasBleed || pitchSet ? 1 : 0;
}

std::optional<CString> SaveJobTemplate(OrvexDoc_struct& doc, std::u16string_view fileName, TemplateList& list,
                                       std::unique_ptr<ImportTemplateStructure> entry)
{
    // The reference stays valid after the pointer is moved, as the list then owns the same object.
    // The entry must not be null.
    const ImportTemplateStructure& saved = *entry;
    const uint32_t number = static_cast<uint32_t>(saved.templateNumber);
    const CString message = (saved.type == kTemplateVoruVod && number > 0) || saved.type == kTemplateTriumph
                                ? platform::Format(u"Template #%u '%s' saved", number, saved.name)
                                : platform::Format(u"Template '%s' saved", saved.name);
    const int index = FindTemplateIndex(list, saved);
    if (index >= 0)
        list[static_cast<size_t>(index)] = std::move(entry);
    else
        list.push_back(std::move(entry));
    // The list already holds the new entry at this point and keeps it even if writing fails.
    if (!WriteTemplateFile(doc, fileName, list))
        return std::nullopt;
    return message;
}
