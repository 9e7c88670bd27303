/*
 * Gathers page names for saving a project. A depth-first walk over condition trees sorts the names
 * in action nodes into lists, sharing one state, so a test node affects the actions visited after
 * it. Separate helpers give a page its name under a renamed project and find an open page by file
 * name.
 */
#include "files/ProjectNames.h"

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "job/JobNameLists.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"

namespace {

struct CollectState {
    CStringArray& forms;
    CStringArray& others;
    bool namesOnly;
    CStringArray* backSide;
    // Holds the result of the latest test visited; leaving that test's children does not reset it.
    bool backMarker = false;
};

void CollectAction(CollectState& state, const job_condition& node)
{
    const CString name = platform::FieldText(node.action.formName);
    const int action = node.action.formAction;
    // A form already listed is passed over for the back list too, since both additions sit behind
    // this check.
    if ((action == kJobReplaceForm || action == kJobInsertForm) && FindStringInArrayNoCase(state.forms, name) < 0) {
        state.forms.push_back(name);
        if (state.backMarker && state.backSide)
            state.backSide->push_back(name);
    } else if (action == kJobUnknownAction
               || (action == kJobInsertJobSet && FindStringInArrayNoCase(state.forms, name) < 0)) {
        state.others.push_back(name);
    }
    if (state.namesOnly)
        return;
    for (const CString& further :
         {platform::FieldText(node.action.extraText3), platform::FieldText(node.action.extraText9)}) {
        if (!further.empty())
            state.forms.push_back(further);
    }
}

void CollectTest(CollectState& state, const job_condition& node)
{
    state.backMarker = false;
    if (!state.backSide)
        return;
    const CString first = platform::FieldText(node.test.operand1);
    const CString second = platform::FieldText(node.test.operand2);
    // BACK counts only in an operand whose flag marks it as a field.
    state.backMarker = ((node.test.flags & kCondOperand1Field) && first == u"BACK")
        || ((node.test.flags & kCondOperand2Field) && second == u"BACK");
}

void Walk(CollectState& state, const OCArray<job_condition>& nodes)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        const job_condition& node = nodes[i];
        if (node.IsAction())
            CollectAction(state, node);
        else if (node.IsCondition())
            CollectTest(state, node);
        if (node.children)
            Walk(state, *node.children);
    }
}

}  // namespace

void AddRenamedPageName(const Workspace& frame, PagePair& pair, std::u16string_view name,
                        std::u16string_view oldProjectName)
{
    // An empty old name would match every name, so it is excluded. With old name Inv and new name
    // Bill, Inv01.dtd becomes Bill01.dtd.
    if (frame.m_NewProjectNameSet && !oldProjectName.empty() && name.starts_with(oldProjectName)) {
        pair.savedAs.push_back(frame.m_NewProjectName + CString(name.substr(oldProjectName.size())));
        return;
    }
    pair.savedAs.emplace_back(name);
}

void CollectFormNames(CStringArray& forms, CStringArray& others, const OCArray<job_condition>* nodes,
                      bool namesOnly, CStringArray* backSide)
{
    if (!nodes)
        return;
    CollectState state{forms, others, namesOnly, backSide};
    Walk(state, *nodes);
}

// Returns an index into m_OpenRecords, or -1. Only the stored paths are cut down to their file
// part, so `name` must come without a folder.
int Workspace::FindOpenFormByName(std::u16string_view name, bool& modified) const
{
    modified = false;
    for (int i = 0; i < m_OpenRecords.GetSize(); ++i) {
        const OrvexDoc_struct* record = m_OpenRecords[i].record;
        if (!record || !platform::EqualsNoCase(FileNamePart(record->DocumentPath), name))
            continue;
        modified = record->Modified != 0;
        if (modified)
            return i;
        // The record shows no change, so the first open document with this file name decides.
        for (const CDravikDoc* document : m_OpenDocuments) {
            if (document && platform::EqualsNoCase(FileNamePart(document->DocumentPath), name)) {
                modified = document->IsModified();
                break;
            }
        }
        return i;
    }
    return -1;
}
