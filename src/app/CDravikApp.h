#pragma once

// The application object: the settings store and recent-file list, the
// document template, the single-instance lock, and InitInstance, which takes
// the program from a bare process to a shown main frame.

#include <memory>
#include <optional>

#include "app/DocumentTemplate.h"
#include "platform/files/FileLock.h"
#include "platform/printer/PagePrinter.h"
#include "platform/printer/PrinterSelectionBlocks.h"
#include "platform/profile/ProfileStore.h"
#include "platform/profile/RecentFileList.h"
#include "platform/text/CString.h"
#include "platform/ui/CCmdTarget.h"

class CDravikDoc;
class CMainFrame;
class CStartingSoftware;
class CCmdUI;

// What the command line asks for: the framework's standard shell commands.
struct CommandLineInfo {
    enum Command { FileNew, FileOpen, FilePrint, Nothing };
    Command command = FileNew;
    CString fileName;

    static CommandLineInfo Parse(const CStringArray& arguments);
};

class CDravikApp : public CCmdTarget {
public:
    CDravikApp();
    ~CDravikApp() override;
    CDravikApp(const CDravikApp&) = delete;
    CDravikApp& operator=(const CDravikApp&) = delete;

    // The start-up sequence: true lets the message loop run; false ends the
    // process. Needs a current UI session.
    bool InitInstance();
    // Closes the main frame (settings written back) and lets it go.
    void ExitInstance();

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // --- Application commands (CDravikAppCommands.cpp)
    void OnFileNew();
    void OnTemplateWizard();
    void OnFileOpen();
    void OnUpdateFileNew(CCmdUI& cmdUI);
    void OnUpdateFileOpen(CCmdUI& cmdUI);
    void OnUpdateTemplateWizard(CCmdUI& cmdUI);
    void OnOpenArchive();
    void OnUpdateOpenArchive(CCmdUI& cmdUI);
    // "About Torvanis", with the deferred-work timer held meanwhile.
    void OnAppAbout();

    // The settings store; tests and the program point it at its folder first.
    platform::ProfileStore& Profile() { return profile_; }
    const platform::ProfileStore& Profile() const { return profile_; }
    platform::RecentFileList& RecentFiles() { return recentFiles_; }
    const CDravikDocTemplate& DocTemplate() const { return docTemplate_; }
    CMainFrame* MainFrame() const { return m_MainFrame; }

    // The command line and the folders start-up reads; set before InitInstance.
    CStringArray m_CommandLine;
    // A user folder the command line names: it becomes the "User Folder"
    // setting once no other program keeps these settings.
    CString m_UserFolderOption;
    // The name of the single-instance lock (tests use one of their own). The
    // lock lies in the folder of the settings file, so that one set of
    // settings has one program with windows.
    CString m_InstanceLockName;
    CString InstanceLockFolder() const;
    // A headless Create PDF of one job: it takes no instance lock, so that
    // such runs go side by side with each other and with a window.
    bool m_BatchRun = false;
    // The printer of the print command line; the host gives it. Not owned.
    platform::PagePrinter* m_Printer = nullptr;
    // The printer chosen by name (SelectPrinterByName), its blocks, and how
    // many times another printer was chosen.
    CString m_PrinterName;
    platform::PrinterSelectionBlocks m_PrinterBlocks;
    int m_PrinterSelections = 0;
    // After a print command line start-up ends; this tells whether the form printed.
    bool m_CommandLinePrinted = false;

    bool m_AdminRights = false;
    CMainFrame* m_MainFrame = nullptr;       // set by the frame's constructor
    CDravikDoc* m_ReferenceDoc = nullptr;    // the document whose fonts are listed
    bool m_Closing = false;                  // set when the frame goes; no more boxes
    bool m_Startup = true;                   // until the main frame is shown
    bool m_TemplateWizard = false;
    int m_TemplateType = 0;
    CString m_ResourceSetName;

private:
    bool TakeInstanceLock();
    void LoadCaptions();
    bool CreateMainFrame();
    bool ProcessShellCommand(const CommandLineInfo& info);
    bool PrintFromCommandLine(const CString& path);
    void FindPdfViewer();

    platform::ProfileStore profile_;
    platform::RecentFileList recentFiles_{8};
    CDravikDocTemplate docTemplate_;
    std::optional<platform::FileLock> instanceLock_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CStartingSoftware> splash_;
};

// The captions of many boxes, filled at the start of InitInstance.
struct MessageCaptions {
    CString question = u"Question";
    CString information = u"Information";
    CString warning = u"Warning";
};
const MessageCaptions& GetMessageCaptions();

// The one lock name that keeps a second instance from starting.
constexpr std::u16string_view kInstanceMutexName = u"Torvanis-{3E962CCC-BF19-40EC-8BCF-90C8B6EF344B}";
// The private clipboard format of objects dragged between views.
constexpr std::u16string_view kClipboardFormatName = u"Vexmor_Fluent_3BCFE9D1_6D61_4cb6_9D0B_3BB3F643CA82";

// True when the process runs with the system administrator's rights (root).
bool HasAdministratorRights();
