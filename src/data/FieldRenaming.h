#pragma once

// Renaming a form's field references after its delimited data file was
// replaced by one whose fields are named differently. Renaming goes by
// position: references to the old field at position p become references to
// the new field at position p. A name that still exists in the new file is
// never renamed, so one change never feeds another.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/cfe_condition.h"
#include "model/image_condition.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "model/var_condition.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
struct dataTable;

// Fewer new names than old, or a new name that is none of the old ones.
bool FieldNamesDiffer(const CStringArray& oldNames, const CStringArray& newNames);
// An index of an old field moves to that field's place among the new names
// (true; false and unchanged when it is gone); an index past the old fields
// moves by the change of count.
bool MoveFieldIndex(uint16_t& index, const CStringArray& oldNames, const CStringArray& newNames);
// A bare name: the new name at the old one's place, unless it still exists.
CString RenameFieldName(std::u16string_view name, const CStringArray& oldNames, const CStringArray& newNames);

class FieldRenaming {
public:
    FieldRenaming(const CStringArray& oldNames, const CStringArray& newNames);

    bool Empty() const { return mapped_.empty(); }
    // Every "$$old." of a mapped field made "$$new.".
    CString RenameReferences(std::u16string_view text) const;
    // Every mapped old name as plain text.
    CString RenamePlainNames(std::u16string_view text) const;
    CString RenameName(std::u16string_view name) const;
    // Template runs, also where a soft line break splits a reference over
    // two runs; true when a run changed.
    bool RenameRuns(OCArray<text_data_record>& runs) const;
    // A variable row's contents or source name, by its kind.
    void RenameVariableRow(dataTable& row) const;

    void RenameTree(OCArray<cfe_condition>& tree) const;
    void RenameTree(OCArray<image_condition>& tree) const;
    void RenameTree(OCArray<text_condition>& tree) const;
    void RenameTree(OCArray<rcd_condition_tree>& tree) const;
    void RenameTree(OCArray<var_condition>& tree) const;

private:
    struct Mapping {
        CString oldReference, newReference;
        CString oldName, newName;
    };
    void RenameOperands(condition_fields& node) const;
    bool RenameSplitReference(OCArray<text_data_record>& runs, int r, const Mapping& m) const;

    const CStringArray& oldNames_;
    const CStringArray& newNames_;
    std::vector<Mapping> mapped_;
};

// Renames every place of the form that names a field: condition trees of
// the objects, data boxes (merged again when changed), OMR marks, graphs,
// variable rows and Set Variable trees. True when a field index of an image
// or a data box moved.
bool RenameFieldReferences(CDravikDoc& doc, const CStringArray& oldNames, const CStringArray& newNames);
