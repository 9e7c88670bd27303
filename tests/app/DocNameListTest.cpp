/*
 * Checks how the main frame gathers a document's graphic names into the workspace list, using one
 * frame whose list carries over from each collection to the next, so that a skipped, a full and an
 * empty collection can be told apart.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "AppFixture.h"
#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameRecords.h"

namespace {

class DocNameList : public AppFixture {};

TEST_F(DocNameList, ListsTheGraphicNamesInChainOrderUnlessARunIsActive)
{
    CMainFrame& frame = BuildFrame();
    auto doc = std::make_unique<OrvexDoc_struct>();
    for (const char* name : {"Zeta", "Alpha", "Mid"}) {
        graphic_name_record* record = NewGraphicNameRecord(*doc);
        std::strcpy(record->name, name);
    }
    // The dictionary name wins over the record's own text.
    graphic_name_record& second = **std::next(doc->ResourceNames.graphics.begin());
    second.entry = AddDictionaryName(*doc, u"AlphaLogo", kDictGraphic, 0, false, false, false, false, 0, &second);

    // The stale entry makes a skipped collection visible: while a run is active the list keeps it
    // and the built flag stays false.
    frame.m_Workspace.m_DocNameList = {u"stale"};
    frame.m_Workspace.OutputRunActive = true;
    frame.CollectDocNameList(*doc);
    EXPECT_EQ(frame.m_Workspace.m_DocNameList, CStringArray{u"stale"});
    EXPECT_FALSE(frame.m_Workspace.m_DocNameListBuilt);

    frame.m_Workspace.OutputRunActive = false;
    frame.CollectDocNameList(*doc);
    EXPECT_EQ(frame.m_Workspace.m_DocNameList, (CStringArray{u"Zeta", u"AlphaLogo", u"Mid"}));
    EXPECT_TRUE(frame.m_Workspace.m_DocNameListBuilt);

    // Collecting from an empty document replaces the three names with nothing, so the list is
    // rebuilt, not appended to.
    frame.CollectDocNameList(*std::make_unique<OrvexDoc_struct>());
    EXPECT_TRUE(frame.m_Workspace.m_DocNameList.empty());
}

}  // namespace
