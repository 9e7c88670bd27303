#pragma once

// A started program with a new form shown in a design view.

#include "AppFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/richedit/RichEditControl.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"

// A started program with a new form in a design view.
class DesignViewFrame : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartApp());
        frame_ = app_.MainFrame();
        doc_ = frame_->CreateNewFormDocument();
        ASSERT_NE(doc_, nullptr);
        view_ = dynamic_cast<CDravikView*>(doc_->GetFirstView());
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override
    {
        if (view_)
            view_->inPlaceText.inPlaceEditor.DestroyWindow();
        app_.ExitInstance();
    }
    // A new text holding `content`.
    CFormText* AddText(const CString& content)
    {
        doc_->DesignPageSize = {1050, 600};
        CFormText* text = doc_->AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, content);
        text->runs.Add(run);
        text->displayRect = {100, 100, 300, 150};
        return text;
    }
    // The editor open over a new text holding `content`.
    platform::RichEditControl& OpenEditor(const CString& content)
    {
        CFormText* text = AddText(content);
        CDC dc;
        view_->OnPrepareDC(dc);
        view_->inPlaceText.StartTextEdit(dc, *doc_, KindText, text);
        EXPECT_TRUE(view_->editingInPlace);
        return view_->inPlaceText.inPlaceEditor.Control();
    }

    CMainFrame* frame_ = nullptr;
    CDravikDoc* doc_ = nullptr;
    CDravikView* view_ = nullptr;
};
