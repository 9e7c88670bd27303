/*
 * Prepares a document and a created view in which text commands can be run without a screen. The
 * constructor writes the metrics files, reads them into the document, defines the font and only
 * then attaches the document to the view. Tests build runs with Run, hand them to AddSelectedText,
 * which also makes the text the view's selection, and then send a command or ask for its menu
 * state. Both go through the view, so they act on whatever is selected at that moment.
 */
#pragma once

// A design view on a page with printer fonts read from metrics files:
// "Dravis" (12 points is 50 dots high) and "Wingdings"; a text of runs made
// from a line list, selected in the view; and a script host for dialogs.

#include <fstream>
#include <string>
#include <vector>

#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/FontSlots.h"
#include "fonts/SystemFontListing.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"

class TextCommandsFixture : public ModelFixture {
protected:
    TextCommandsFixture()
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());  // until the fonts are read
        for (const std::string family : {"Dravis", "Wingdings"}) {
            std::ofstream(Path(family + ".afm"))
                << "StartFontMetrics 4.1\nFontName " << family << "\nWeight Medium\n"
                << "FontBBox -50 -210 1000 790\nStartCharMetrics 3\n"
                << "C 32 ; WX 250 ; N space ;\nC 97 ; WX 500 ; N a ;\nC 108 ; WX 600 ; N l ;\n"
                << "EndCharMetrics\nEndFontMetrics\n";
            EXPECT_TRUE(ReadAfmFile(Doc(), WidePath(family + ".afm"), nullptr, false));
        }
        dravis_ = DefineFontSlot(Doc(), u"Dravis12-P", true, false, true);
        EXPECT_GT(dravis_, 0);
        ListFontFaces(frame_, {u"Dravis", u"Wingdings"});
        Doc().DesignPageSize = {2550, 3300};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomFactor(1.0);
    }

    // The flags follow from the values: a font above 0 sets kSetsFont and a colour other than 0
    // sets kSetsColour. Colour 0 therefore cannot be set explicitly except by passing the flag in.
    static text_data_record Run(const CString& text, int font, uint32_t flags = 0, uint32_t colour = 0)
    {
        text_data_record run;
        run.flags = flags | (font > 0 ? text_data_record::kSetsFont : 0u) | (colour ? text_data_record::kSetsColour : 0u);
        run.fontNumber = static_cast<int16_t>(font);
        run.colour = colour;
        run.text = text;
        run.length = static_cast<uint16_t>(text.size());
        run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
        return run;
    }

    // A text whose runs are given, selected in the view.
    CFormText* AddSelectedText(const std::vector<text_data_record>& runs)
    {
        CFormText* text = Doc().AddNewText(0);
        text->fontOrientation = 1;
        for (const text_data_record& run : runs)
            text->runs.Add(run);
        view_.selectedKind = KindText;
        view_.selectedObject = text;
        return text;
    }

    static std::vector<CString> Texts(const CFormText& text)
    {
        std::vector<CString> texts;
        for (const text_data_record& run : text.runs)
            texts.push_back(run.text);
        return texts;
    }

    // Returns the state after the view's update handlers have run, so a test can ask whether the
    // command is enabled for the present selection.
    CCmdUI Update(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }
    void Command(UINT id) { view_.OnCmdMsg(id, 0, nullptr); }

    // Must be declared before dialogSession_, which is built from it and is destroyed first.
    platform::HeadlessUiHost dialogs_;
    platform::UiSession dialogSession_{dialogs_};
    CDravikView view_;
    int dravis_ = 0;
};
