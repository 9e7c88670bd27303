#include "job/JobConditionPages.h"

#include <vector>

#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "data/job_condition.h"
#include "job/JobFormLookups.h"
#include "platform/text/StringCompare.h"

namespace {

// The page actions of a node's subtree, depth first.
void CollectJobConditionPageActions(const job_condition& node, std::vector<const job_condition*>& actions)
{
    if (!node.children)
        return;
    for (const job_condition& child : *node.children) {
        if (child.IsAction())
            actions.push_back(&child);
        CollectJobConditionPageActions(child, actions);
    }
}

// The page an action names: the form of a replace or insert, else its
// further form name when the action marks one and it is a design file.
CString JobConditionActionPageName(const job_condition& action)
{
    if (action.action.formAction == kJobReplaceForm || action.action.formAction == kJobInsertForm)
        return platform::FieldText(action.action.formName);
    if ((action.action.actionFlags & 0x80) == 0)
        return {};
    CString further = platform::FieldText(action.action.extraText3);
    return HasExtension3(further, u"DTD") ? further : CString();
}

}  // namespace

CStringArray JobConditionPageNames(CVplJob& job, int setIndex)
{
    std::vector<const job_condition*> actions;
    for (const _form_record* form : CollectJobFormsInOrder(job, setIndex)) {
        if (form->name.empty())
            continue;
        for (const JobConditionTree& conditionTree : form->jobConditions)
            for (const job_condition& node : conditionTree) {
                if (node.IsAction())
                    actions.push_back(&node);
                CollectJobConditionPageActions(node, actions);
            }
    }
    CStringArray names;
    for (const job_condition* action : actions) {
        const CString name = JobConditionActionPageName(*action);
        bool listed = name.empty();
        for (const CString& done : names)
            listed = listed || platform::EqualsNoCase(done, name);
        if (!listed)
            names.push_back(name);
    }
    return names;
}
