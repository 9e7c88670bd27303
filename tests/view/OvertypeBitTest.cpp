/*
 * Checks that a content change reported by the in-place editor toggles the document's overtype
 * state when Insert is held, and does nothing to it otherwise. The fixture registers a small font
 * and builds a text that uses it, which must happen before the editor can be opened on that text.
 * The test then sends the editor's notification with the key held or released and reads the
 * document's flags and the messages shown to the user.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "model/NumberedMessages.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/FontSlots.h"
#include "model/CFormText.h"
#include "platform/ui/KeyState.h"
#include "model/TextRecordDefaults.h"
#include "view/ViewMouseFixture.h"

namespace {

// A one-run text in a view, opened in the in-place editor.
class OvertypeBit : public ViewMouseFixture {
protected:
    OvertypeBit()
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());
        // The temporary stream closes at the end of this statement, so the metrics are completely
        // written before ReadAfmFile opens the file.
        std::ofstream(Path("Arial.afm")) << "StartFontMetrics 4.1\nFontName Arial\nWeight Medium\n"
                                          << "FontBBox -50 -210 1000 790\nStartCharMetrics 1\n"
                                          << "C 97 ; WX 500 ; N a ;\nEndCharMetrics\nEndFontMetrics\n";
        EXPECT_TRUE(ReadAfmFile(Doc(), WidePath("Arial.afm"), nullptr, false));
        const int font = DefineFontSlot(Doc(), u"Arial12-L", true, false, true);
        text_ = Doc().AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, u"aaa");
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font);
        text_->runs.Add(run);
        text_->x = ::At(100 * 1000);
        text_->y = ::At(100 * 1000);
        text_->displayRect = {100, 100, 300, 150};
    }

    // The editor must be open before the notification is sent, and the key is released afterwards
    // so that later notifications see it up. A failed assertion here leaves only this helper, not
    // the calling test.
    void PressInsertWhileEditing()
    {
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.inPlaceText.StartTextEdit(dc, Doc(), KindText, text_);
        ASSERT_TRUE(view_.editingInPlace);
        platform::SetKeyHeld(VK_INSERT, true);
        view_.SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
        platform::SetKeyHeld(VK_INSERT, false);
    }

    CFormText* text_ = nullptr;
};

// Insert toggles only the overtype bit: the document never drops into
// listing mode, so an error later is still shown to the user.
TEST_F(OvertypeBit, InsertWhileEditingTogglesOvertypeAndKeepsMessagesInteractive)
{
    PressInsertWhileEditing();
    // Comparing the whole flag word, not just one bit, also catches any other state bit set by
    // mistake.
    EXPECT_EQ(Doc().StateFlags, kDocOvertype);
    EXPECT_FALSE(Doc().InListingMode());

    ReportError(Doc(), 8021, 0);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8021});

    view_.SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
    EXPECT_EQ(Doc().StateFlags, kDocOvertype) << "without Insert held nothing toggles";
    platform::SetKeyHeld(VK_INSERT, true);
    view_.SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
    platform::SetKeyHeld(VK_INSERT, false);
    EXPECT_EQ(Doc().StateFlags, 0u);
}

}  // namespace
