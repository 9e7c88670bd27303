/*
 * Searches condition trees depth first for a test with BACK as an operand and stops at the first
 * hit.
 */
#include "job/BackSideConditions.h"

#include "platform/text/FixedField.h"

namespace {

bool BackSideTreeRefers(const JobConditionTree& tree)
{
    for (int i = 0; i < tree.GetSize(); ++i) {
        const job_condition& node = tree[i];
        // The operand has to equal BACK exactly, in capitals.
        if (node.IsCondition() &&
            (platform::FieldText(node.test.operand1) == u"BACK" || platform::FieldText(node.test.operand2) == u"BACK"))
            return true;
        // Nodes that are not conditions are searched below as well.
        if (node.children && BackSideTreeRefers(*node.children))
            return true;
    }
    return false;
}

}  // namespace

bool ConditionsReferToBackSide(const std::vector<JobConditionTree>& trees)
{
    for (const JobConditionTree& tree : trees)
        if (BackSideTreeRefers(tree))
            return true;
    return false;
}
