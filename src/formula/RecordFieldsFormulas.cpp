/*
 * Evaluates a formula against the current record and answers what the formula engine asks while it
 * runs. Evaluate fills a fresh FormulaContext with pointers and callbacks into this RecordFields,
 * adds the services of ProvideFormulaServices, and passes it to EvaluateFormula. The context
 * borrows its data, so the record, the document and this object must outlive the call. The compile
 * flags and the list of refused image names belong to the object and carry over from one
 * evaluation to the next.
 */
#include "data/RecordFields.h"
#include "workspace/RunMessageKeeper.h"

#include <algorithm>

#include "model/ProjectFolders.h"
#include "data/ConfinedFileNames.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/FieldTransforms.h"
#include "data/FormulaResult.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaContext.h"
#include "model/FontLookup.h"
#include "model/FontMetrics.h"
#include "fonts/FontSlots.h"
#include "model/OrvexDoc_struct.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "model/DataFileFormat.h"

// The field engine's formulas: the context of one evaluation over the
// current record, and the image, barcode and text-width services formulas
// call back into.

std::optional<CString> RecordFields::FindFormulaImage(std::u16string_view name)
{
    if (!record)
        return std::nullopt;
    bool refused = false;
    std::optional<CString> path =
        FindImageInFolders(name, GetImagesFolder(*record, false), GetImagesFolder(*record, true), &refused);
    // Told once per name: the formula runs for every record. A sheet drawn
    // away from the run keeps the name with its messages.
    CStringArray* told = refusedImageNames_;
    // The refused flag is tested first, so the list is read just for a refused name. A name
    // already in the list, or already told on this thread, is not reported again.
    if (refused && std::find(told->begin(), told->end(), name) == told->end() &&
        !ToldOnceOnThread(told, [name](const CString& key) { return key == name; })) {
        // The closure keeps its own copy of the name, because a string view does not keep its text
        // alive.
        TellOnceOnThread({told, CString(name), [told, key = CString(name)] { told->push_back(key); }});
        ReportDataMessage(frame_, 11064, name);
    }
    return path;
}

void RecordFields::ProvideFormulaServices(FormulaContext& ctx)
{
    ctx.barcodeText = [this](int code, std::u16string_view value) {
        CString text(value);
        if (!FillBarcodeValue(code, text))
            return CString();
        EncodeBarcodeValue(code, text);
        return text;
    };
    ctx.imageExists = [this](std::u16string_view name) { return FindFormulaImage(name).has_value(); };
    ctx.imageSize = [this](std::u16string_view name) -> std::optional<FormulaImageSize> {
        const std::optional<CString> path = FindFormulaImage(name);
        platform::ImageFileInfo info;
        // A path alone is not enough here: a file whose information cannot be read has no size,
        // although imageExists answers true for it.
        if (!path || platform::ReadImageFileInfo(*path, {}, info) != platform::kImageSuccess)
            return std::nullopt;
        return FormulaImageSize{info.width, info.height, info.xResolution};
    };
    ctx.textWidth = [this](std::u16string_view text, std::u16string_view font) -> std::optional<int> {
        if (!record)
            return std::nullopt;
        int number = FindFontNumber(*record, font);
        // A number above fontCount means the font has no slot yet. Either the refusal callback is
        // called and there is no width, or a slot is defined now and measured with.
        if (number > record->FontTable.fontCount) {
            if (fontDefinitionRefused) {
                fontDefinitionRefused();
                return std::nullopt;
            }
            number = DefineFontSlot(*record, font, false, false, false);
        }
        if (number < 0)
            return std::nullopt;
        return String_width(*record, text, number, false, false);
    };
}

FormulaResult RecordFields::Evaluate(std::u16string_view formula, bool quiet, bool* errorSeen)
{
    FormulaContext ctx;
    ctx.record = record;
    ctx.fields = &doc_->fields;
    ctx.currentValues = &Values();
    ctx.systemVariables = systemVariables;
    ctx.compileFlags = &compileFlags_;
    ctx.invalidNumberReported = invalidNumberReported_;
    ctx.currentRecord = currentRecord;
    ctx.runActive = DataOutputRunActive(frame_);
    ctx.groupsFieldNames = GroupsFieldNames(*doc_);
    ctx.placesFieldsByColumn = PlacesFieldsByColumn(*doc_);
    ctx.fieldValue = [this](int index) { return GetFieldValue(index); };
    ctx.findRunVariable = [this](std::u16string_view name, CString& value) {
        if (const auto i = runVariables_.FindRunVariableByName(name)) {
            value = runVariables_.ValueAt(*i);
            return true;
        }
        return false;
    };
    ProvideFormulaServices(ctx);
    // ctx.compileFlags points at these flags, so they must be set before EvaluateFormula runs.
    // Clearing the error bit first makes errorSeen tell of this evaluation and not of an earlier
    // one.
    if (quiet) {
        compileFlags_ &= static_cast<uint16_t>(~kCompileErrorSeen);
        compileFlags_ |= kCompileQuiet;
    }
    FormulaResult result = EvaluateFormula(ctx, formula);
    // errorSeen is written for a quiet evaluation only; otherwise the caller's variable keeps its
    // value.
    if (quiet) {
        if (errorSeen)
            *errorSeen = (compileFlags_ & kCompileErrorSeen) != 0;
        compileFlags_ &= static_cast<uint16_t>(~(kCompileQuiet | kCompileErrorSeen));
    }
    return result;
}
