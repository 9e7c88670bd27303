/*
 * Replaces the field references in a text outside any formula evaluation of its own, by building a
 * temporary FormulaContext from the document and, when there is a workspace, from its shown record
 * and run variables. Without a workspace the references are resolved with the document's fields
 * alone.
 */
#include "model/DocumentFieldReferences.h"

#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "data/RunVariables.h"
#include "formula/FormulaContext.h"
#include "formula/SubstituteFieldReferences.h"
#include "model/CDravikDoc.h"
#include "data/DataMessages.h"
#include "model/DataFileFormat.h"

CString SubstituteDocumentFieldReferences(CDravikDoc& doc, std::u16string_view text, size_t maxChars)
{
    // These two stand in for the shared flags, so the substitution writes to them and not to the
    // document's word. They must outlive ctx, which points to them.
    uint16_t compileFlags = 0;
    bool invalidNumberReported = false;
    FormulaContext ctx;
    ctx.record = &doc;
    ctx.fields = &doc.DataState.fields;
    ctx.compileFlags = &compileFlags;
    ctx.invalidNumberReported = &invalidNumberReported;
    ctx.groupsFieldNames = GroupsFieldNames(doc.DataState);
    ctx.placesFieldsByColumn = PlacesFieldsByColumn(doc.DataState);
    if (Workspace* frame = GetWorkspace()) {
        ctx.currentValues = &frame->m_ShownRecord.values;
        ctx.currentRecord = frame->m_DataRun.currentRecord;
        ctx.runActive = DataOutputRunActive(frame->m_DataState);
        ctx.findRunVariable = [frame](std::u16string_view name, CString& value) {
            if (const auto i = frame->m_RunVariables.FindRunVariableByName(name)) {
                value = frame->m_RunVariables.ValueAt(*i);
                return true;
            }
            return false;
        };
    }
    return SubstituteFieldReferences(ctx, text, maxChars, false).text;
}
