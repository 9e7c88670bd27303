#include "data/DocumentRecord.h"

#include "app/CMainFrame.h"
#include "conditions/ConditionNotationParser.h"
#include "data/ConditionalLooks.h"
#include "data/DataBoxMeasure.h"
#include "data/PageRefresh.h"
#include "model/CDravikDoc.h"
#include "richtext/ApplyTextTabStops.h"

DocumentRecord::DocumentRecord(CDravikDoc& doc, CMainFrame& frame)
    : frame_(frame),
      fields_(doc.DataState, frame.m_DataState, frame.m_RunVariables),
      conditions_(fields_, frame.m_ConditionState),
      walk_(fields_, conditions_, frame.m_ConditionState, frame.m_RecordWalk, doc.DataBoxes.Objects(),
            &doc.VarConditionTrees)
{
    fields_.currentRecord = frame.m_DataRun.currentRecord;
    fields_.record = &doc;
    systemVariables_.formPath = doc.GetPathName();
    systemVariables_.jobMode = frame.m_DataState.jobMode;
    systemVariables_.outputRunActive = frame.m_DataState.outputRunActive;
    systemVariables_.dataFileName = doc.DataState.dataFileName;
    fields_.systemVariables = &systemVariables_;
    walk_.systemVariables = &systemVariables_;
    walk_.formPath = doc.GetPathName();
    walk_.PublishPageState();
    walk_.refreshPage = [this, &doc] {
        RefreshPageForRecord(fields_, conditions_, doc);
        if (doc.GetFirstView())
            RefreshConditionalElements(fields_, conditions_, doc);
    };
    // TODO(job): the document's job and the frame's job window, once the job
    // subsystem holds them; until then the walk is outside job mode.
    walk_.afterMerge = [&doc](CFormDataBox& box) {
        if (box.IsBarcode())
            return;
        if (box.columnWidthOn)
            ApplyTextTabStops(doc, box, false);
        MeasureDataBox(doc, box, true, true);
    };
    fields_.evaluateConditionText = [this, &doc](std::u16string_view text) {
        std::unique_ptr<VarConditionTree> tree;
        bool plus = false;
        if (!ParseVarConditions(&doc, text, tree, plus) || !tree)
            return -1;
        return conditions_.EvaluateConditionTree(tree.get(), nullptr, false, false, false, true, nullptr) >= 0 ? 1
                                                                                                            : 0;
    };
}

DocumentRecord::~DocumentRecord() { frame_.m_DataRun.currentRecord = fields_.currentRecord; }
