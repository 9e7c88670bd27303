/*
 * Recurses through a tree of conditions, pushing a node's own run list before it descends into the
 * node's children.
 */
#include "richtext/ConditionalTextRuns.h"

void CollectConditionalTextRuns(text_condition& record, std::vector<OCArray<text_data_record>*>& lists)
{
    if (record.node_type == kNodeTextRuns && record.text_runs.Count() > 0)
        lists.push_back(record.text_runs.get());
    if (record.children)
        for (text_condition& child : *record.children)
            CollectConditionalTextRuns(child, lists);
}
