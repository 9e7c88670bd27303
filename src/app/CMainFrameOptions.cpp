// The Options command: the preferences sheet filled, run and applied.

#include "app/CMainFrame.h"
#include "app/CPreferencePropSheet.h"
#include "app/FrameCommandIds.h"
#include "app/OptionsSheetValues.h"
#include "fonts/FrameFontTables.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"

void CMainFrame::OnPreferences()
{
    DeferredTimerPause pause(this);
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document) {
        // The default record stands in for a missing document; made again
        // when it is gone.
        RecreateDefaultDocument();
        document = m_Workspace.m_DefaultDoc.get();
    }
    if (!document)
        return;
    CPreferencePropSheet sheet(this);
    sheet.ShowApplyButton(false);
    sheet.ShowHelpButton(false);
    FillOptionsSheet(sheet, m_Workspace, *document);
    sheet.SetActivePage(sheet.PageOfCode(m_OptionsPage >= 0 && m_OptionsPage <= 7 ? m_OptionsPage : 0));
    if (sheet.DoModal() != IDOK)
        return;
    const OptionsApplied applied = ApplyOptionsSheet(sheet, m_Workspace, *document);
    if (applied.autoSaveChanged) {
        const Preferences_record& p = m_Workspace.m_Preferences;
        if (p.AutoSaveOn() && p.AutoSaveMinutes > 0) {
            if (IsWindow() && SetTimer(kAutoSaveTimer, p.AutoSaveMinutes * 60000u))
                timerRunning_[kAutoSaveTimer] = true;
        } else if (timerRunning_[kAutoSaveTimer]) {
            KillTimer(kAutoSaveTimer);
            timerRunning_[kAutoSaveTimer] = false;
        }
    }
    if (applied.readerChanged)
        ApplyUserDefinedPdfViewer();
    if (applied.noTrueTypeChanged) {
        // The default record is made again under the new font choice.
        const bool wasDefault = document == m_Workspace.m_DefaultDoc.get();
        m_RebuildDefaultDocument = true;
        RecreateDefaultDocument();
        if (wasDefault)
            document = m_Workspace.m_DefaultDoc.get();
        BuildSystemFontList(m_Workspace, document);
    }
    if (applied.designFontChanged) {
        SelectRibbonComboText(ID_SELECT_FONT, m_Workspace.m_CurrentFontName, true);
        SetRibbonFontSize(m_Workspace.m_CurrentFontSize);
    }
    // The rulers take the unit, the data view and pane the data fonts.
    ShowRulers(false);
    UpdateRulers();
    if (applied.dataViewChanged) {
        UpdateDataView(document, 4);
        UpdateDataPane(document, 4);
    }
    if (view)
        view->InvalidateRect(nullptr);
    m_OptionsPage = sheet.LastPageCode();
}

void CMainFrame::RecreateDefaultDocument()
{
    if (m_Workspace.m_DefaultDoc && !m_RebuildDefaultDocument)
        return;
    std::unique_ptr<CDravikDoc> old = std::move(m_Workspace.m_DefaultDoc);
    if (old) {
        ReleaseDataPaneOf(old.get());
        m_Workspace.RemoveOpenDocument(old.get());
    }
    AllocateDefaultDocument();
    // Should the new one fail, the old one stays and the request with it.
    if (!m_Workspace.m_DefaultDoc && old) {
        m_Workspace.m_DefaultDoc = std::move(old);
        m_Workspace.AddOpenDocument(m_Workspace.m_DefaultDoc.get());
        return;
    }
    m_RebuildDefaultDocument = false;
}
