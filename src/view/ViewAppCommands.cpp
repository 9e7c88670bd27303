// The view's commands whose work belongs to the program's shell: the
// calculator window and saving the job as an imposition template.

#include <new>

#include "app/CCalculator.h"
#include "app/CMainFrame.h"
#include "files/ui/SaveAsTemplateCommand.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "view/CDravikView.h"
#include "app/FrameCommandIds.h"
#include "platform/ui/MessageMap.h"

void ViewAppCommands::OnEditCalculator()
{
    if (calculatorWindow) {
        calculatorWindow->SetFocus();
        return;
    }
    try {
        auto* calculator = new CCalculator();
        // The view may go first: it is found again by its window.
        const HWND self = view_.GetSafeHwnd();
        calculator->m_OnClosed = [self](CCalculator* gone) {
            if (auto* view = dynamic_cast<CDravikView*>(CWnd::FromHandle(self)); view && view->appCommands.calculatorWindow == gone)
                view->appCommands.calculatorWindow = nullptr;
        };
        if (!calculator->Create(&view_)) {
            delete calculator;
            return;
        }
        calculatorWindow = calculator;
    } catch (const std::bad_alloc&) {
        calculatorWindow = nullptr;
        ReportOutOfMemory(u"Calculator");
    }
}

void ViewAppCommands::SaveAsTemplate()
{
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* document = view_.GetDravikDoc();
    if (!frame || !document)
        return;
    ::SaveAsTemplate(*frame, *document);
}

// The commands this part takes, added to the view's message map.
void ViewAppCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_EDIT_CALCULATOR, &CDravikView::appCommands, &ViewAppCommands::OnEditCalculator);
}
