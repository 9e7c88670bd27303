/*
 * Sets up a document, a view and the ribbon's controls so that tests can select shapes, send
 * commands and read back the results. The shape builders fill in document units and work out the
 * bounds from them; Select or Group then chooses what a command acts on. Type and Command play the
 * user's part, and Updated, CanUndo and SlotValue read the outcome. The undo clock is replaced, so
 * undo steps do not depend on how fast a test runs.
 */
#pragma once

// A full-colour letter page with its black and white, a view on it, the
// ribbon's colour buttons and position boxes, and shapes to select; the
// form unit is 300-dpi dots so that a box's text is its dots.

#include <gtest/gtest.h>

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

class FormatCommands : public ModelFixture {
protected:
    FormatCommands()
    {
        // Comes first, since the page, colour and unit settings below replace some of the defaults
        // it fills in.
        Doc().InitDefaults(&frame_, 1);
        Doc().PageSetup.pageWidth = Dots(2550);
        Doc().PageSetup.pageHeight = Dots(3300);
        Doc().PageSetup.pageWidthDots = 2550;
        Doc().PageSetup.pageHeightDots = 3300;
        // These two hold thousandths of a dot, next to the plain dot counts below.
        Doc().PageWidth = 2550 * 1000;
        Doc().PageHeight = 3300 * 1000;
        Doc().PageWidthDots = 2550;
        Doc().PageHeightDots = 3300;
        Doc().ColourSettings.colorMode = kColorModeFull;
        AddDefaultDocColors(Doc());
        // The unit sits in the top four bits of the word. The mask keeps the lower 28 bits, so the
        // other options survive.
        frame_.m_Preferences.OptionWords[0] =
            (frame_.m_Preferences.OptionWords[0] & 0x0FFFFFFFu) | (uint32_t{UnitDot300} << 28);
        view_.SetDocument(&Doc());
        // Each reading is 2000 later than the one before, the first being 12000, so snapshots
        // taken back to back do not look like quick succession.
        view_.undo.undoClock = [this] { return now_ += 2000; };
        for (UINT id : {ID_BORDER_COLOR, ID_COLORFILL, ID_EDIT_COLORCHANGE})
            window_.m_Ribbon.colorButtons.push_back({id, std::nullopt, 0});
        for (UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT, ID_FORMAT_COLUMN})
            window_.m_Ribbon.editBoxes.push_back({id, {}});
        // Comes last so that nothing done during setup counts as a change.
        Doc().SetModifiedFlag(false);
    }

    // Takes whole dots; the stored value is in thousandths, so 4 becomes 4000.
    static value_unit Dots(int32_t dots) { return At(dots * 1000); }

    CFormBox& Box(int x, int y, int w, int h)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = Dots(x);
        box->y = Dots(y);
        box->width = Dots(w);
        box->height = Dots(h);
        box->borderWidth = 4;
        // The bounds are worked out from the units set above, so those have to be complete first.
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), false);
        return *box;
    }
    CFormLine& Line(int x1, int y1, int x2, int y2)
    {
        CFormLine* line = Doc().AddNewLine(0);
        // The horizontal test comes first, so a line with both ends at the same point counts as
        // horizontal.
        line->orientation = y1 == y2 ? CFormLine::Horizontal : x1 == x2 ? CFormLine::Vertical : CFormLine::Diagonal;
        line->x1 = Dots(x1);
        line->y1 = Dots(y1);
        line->x2 = Dots(x2);
        line->y2 = Dots(y2);
        line->width = 4;
        line->CalcBounds(Doc());
        line->NormalizeBounds(Doc(), false);
        return *line;
    }
    CFormCircle& Circle(int cx, int cy, int r)
    {
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreX = Dots(cx);
        circle->centreY = Dots(cy);
        circle->radius = Dots(r);
        circle->width = 4;
        circle->CalcBounds(Doc());
        circle->NormalizeBounds(Doc(), false);
        return *circle;
    }
    CFormText& Text(int x, int y, const char16_t* words)
    {
        CFormText* text = Doc().AddNewText(0);
        text->x = Dots(x);
        text->y = Dots(y);
        text_data_record run;
        run.text = words;
        run.length = static_cast<uint16_t>(run.text.size());
        run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
        text->runs.Add(run);
        // The measured size is given, not taken from a font, so the bounds are the same for
        // whatever words are passed.
        text->measuredWidth = 300;
        text->measuredHeight = 60;
        text->CalcBounds(Doc());
        return *text;
    }

    // The kind is not derived from the object, so the caller must pass the one that matches its
    // type.
    void Select(CObject* object, int kind)
    {
        view_.selectedObject = object;
        view_.selectedKind = kind;
    }
    // Replaces the members of group 0; an empty list clears it. The single selection is left as it
    // was, so a test that used Select before may have to reset it.
    void Group(std::initializer_list<std::pair<CObject*, int>> members)
    {
        Doc().GroupMembers[0].RemoveAll();
        for (const auto& [object, kind] : members) {
            s_FormGroupElements element;
            element.object = object;
            element.kind = kind;
            Doc().GroupMembers[0].Add(element);
        }
        view_.editMode = EditMode::Selection;
    }
    bool CanUndo()
    {
        CCmdUI cmdUI(ID_EDIT_UNDO);
        view_.undo.OnUpdateEditUndo(cmdUI);
        return cmdUI.IsEnabled();
    }
    CCmdUI Updated(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }
    // The id must be one of the edit boxes registered in the constructor.
    void Type(UINT id, const char16_t* text) { window_.SetRibbonEditText(id, text); }
    void Command(UINT id) { view_.RouteCommand(id); }
    uint32_t SlotValue(int slot) { return GetDocColorValue(Doc(), ColorReference{static_cast<uint8_t>(slot), 0, 0, 0}, true); }

    CDravikView view_;
    uint32_t now_ = 10000;
};
