// The check that ends every scenario which edits a document: what the window
// shows and its Create PDF, against the saved document opened in a new
// process of the window and against `torvanis --create-pdf` of it.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/ui/Messages.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "ScenarioFixture.h"
#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/CViewFile.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "dataui/CDataEditDelim.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "model/DataDefinition.h"
#include "gui/JobTreeWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace guitest {
namespace {

using Report = std::vector<std::pair<std::string, std::string>>;

// The saved document's process reads these.
constexpr const char* kReopenRootVariable = "TORVANIS_REOPEN_ROOT";
constexpr const char* kReopenFileVariable = "TORVANIS_REOPEN_FILE";
constexpr const char* kReopenOutVariable = "TORVANIS_REOPEN_OUT";
// Full Google Test name of the probe at the end of the file: suite, dot, test. The DISABLED_
// prefix keeps the probe out of ordinary runs, so the scenario names it in a filter and adds
// --gtest_also_run_disabled_tests. Rename one and the other must follow: a filter that matches
// nothing leaves no reopened.report, and the made fields are then reported as no longer shown.
constexpr const char* kReopenProbeTest = "SavedDocumentProbe.DISABLED_ReopensTheSavedDocument";

std::string SavedCheckText(const QString& text)
{
    return text.toStdString();
}

// What a dialog's control shows; nothing for a control that shows no value.
std::optional<std::string> SavedCheckControlValue(QWidget& control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        return SavedCheckText(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return SavedCheckText(combo->currentText());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control))
        return SavedCheckText(spin->text());
    // Radio buttons and check boxes report their state. A plain push button has none and is left
    // out, so OK and Cancel never appear in a report.
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->isCheckable() ? std::optional<std::string>(button->isChecked() ? "on" : "off") : std::nullopt;
    if (auto* label = qobject_cast<QLabel*>(&control))
        return SavedCheckText(label->text());
    // Every row goes into the value in list order, so an added, missing or moved row shows as a
    // difference. The selection is not recorded.
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return SavedCheckText(rows.join(" | "));
    }
    return std::nullopt;
}

using FieldNames = std::map<unsigned, const char*>;

// The Multiple-Up Settings' controls by the names a failure gives them.
const FieldNames kSavedCheckMultiUpFields = [] {
    using M = CMultiUpSettings;
    // Maps control id to name. An id missing here is still reported, only under its object name,
    // so a new control needs no entry to be compared. DialogReader keeps a reference to this map,
    // which lives as long as the program.
    return FieldNames{
        {M::kColumns, "columns"}, {M::kRows, "rows"}, {M::kLeft, "left margin"}, {M::kRight, "right margin"},
        {M::kTop, "top margin"}, {M::kBottom, "bottom margin"}, {M::kMinimumMargin, "minimum margin"},
        {M::kDirection, "direction"}, {M::kReverse, "reverse"}, {M::kSize, "paper size"},
        {M::kOrientation, "orientation"}, {M::kSheetWidth, "sheet width"}, {M::kSheetHeight, "sheet height"},
        {M::kPitchH, "horizontal pitch"}, {M::kPitchV, "vertical pitch"}, {M::kPageWidth, "page width"},
        {M::kPageHeight, "page height"}, {M::kBackground, "background form"}, {M::kSameRecord, "same record"},
        {M::kLongEdgeFeed, "long edge feed"}, {M::kMethod, "method"}, {M::kStackSize, "stack size"},
        {M::kCornerTopLeft, "corner top left"}, {M::kCornerTopRight, "corner top right"},
        {M::kCornerBottomLeft, "corner bottom left"}, {M::kCornerBottomRight, "corner bottom right"},
        {M::kDataRepeat, "data repeat"}, {M::kRepeatType, "repeat type"}, {M::kBleed, "bleed"},
        {M::kBleedValue, "bleed value"}, {M::kShowPreview, "show preview"}, {M::kSide, "side"},
        {M::kUnit, "unit"}, {M::kMethodText, "method text"}, {M::kNote, "note"},
        {M::kVirtualPageSize, "virtual page size"}, {M::kCutPageSize, "cut page size"}};
}();

std::string SavedCheckUtf8(const CString& text)
{
    return QString::fromStdU16String(text).toStdString();
}

// What the data properties dialog shows for the form (filled as its
// command fills it), the job's data statements, and the field names.
void SavedCheckDataSettings(const CDravikDoc& doc, const std::string& prefix, Report& report)
{
    // The dialog is never shown. FillDelimitedSettings puts the form's settings into its members,
    // and those are read directly.
    CDataEditDelim dialog;
    FillDelimitedSettings(dialog, doc);
    const auto add = [&](const char* name, const std::string& value) { report.emplace_back(prefix + " " + name, value); };
    add("data file", SavedCheckUtf8(dialog.m_dataFileName));
    add("unicode", dialog.m_unicode ? "on" : "off");
    add("encoding", SavedCheckUtf8(dialog.m_encodingName));
    add("code page", SavedCheckUtf8(dialog.m_codePage));
    add("delimiter", SavedCheckUtf8(dialog.m_delimiterText));
    add("text qualifier", std::to_string(dialog.m_textQualifier));
    add("record length", std::to_string(dialog.m_maxRecordLength));
    add("records per group", std::to_string(dialog.m_recordsPerGroup));
    add("remove spaces", std::to_string(dialog.m_removeSpaces));
    add("no data", std::to_string(doc.DataState.noDataMode) + " " + std::to_string(doc.DataState.noDataCount));
    QStringList names;
    for (const CString& name : doc.DataState.settings.definition.userFieldNames)
        names << QString::fromStdU16String(name);
    add("field names", SavedCheckText(names.join(", ")));
    // The job's own copy of the settings is reported beside the form's, so a value saved in one
    // place but not in the other shows up. Without a job these fields are absent, and a job lost
    // or gained on reopening is reported as missing or new fields.
    if (const CVplJob* job = doc.Job) {
        const DataDefinition& d = job->dataDefinition;
        add("job data file", SavedCheckUtf8(job->dataFileName));
        add("job delimiter", std::to_string(d.delimiter));
        add("job text qualifier", std::to_string(d.textQualifier));
        add("job code page", std::to_string(d.codePage));
        add("job remove spaces", std::to_string(d.stripSpaces));
        add("job records per group", std::to_string(d.recordsPerGroup));
        add("job record length", std::to_string(d.lineLength));
        add("job no data count", std::to_string(job->noDataCount));
    }
}

// Every control of a dialog (or of each page of a sheet) with its value,
// named by `names` or by its id.
void SavedCheckDialogFields(QWidget& dialog, const std::string& prefix, const FieldNames& names, Report& report)
{
    // Collected in a map first, so the report follows the names and not the order of the child
    // widgets. If two controls end up with the same name, the later one replaces the earlier.
    std::map<std::string, std::string> fields;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // isVisibleTo asks whether the control would show along with its dialog, so controls that
        // the dialog has hidden are left out.
        if (!name.startsWith(QStringLiteral("control-")) || !control->isVisibleTo(&dialog))
            continue;
        std::optional<std::string> value = SavedCheckControlValue(*control);
        if (!value)
            continue;
        // The enabled state is part of the value: a field that reads "2" before the save and "2
        // (disabled)" after it counts as changed.
        if (!control->isEnabled())
            *value += " (disabled)";
        // Eight is the length of "control-": an object named control-120 gives id 120, which is
        // then looked up in `names`.
        const auto known = names.find(name.mid(8).toUInt());
        fields[SavedCheckText(known != names.end() ? QString::fromUtf8(known->second) : name)] = *value;
    }
    for (const auto& [name, value] : fields)
        report.emplace_back(prefix + " " + name, value);
}

// Message boxes are left out because MessageBoxAnswers deals with them; reading and cancelling one
// here would get in its way.
bool SavedCheckIsDialog(const QWidget& widget)
{
    return widget.isVisible() && !qobject_cast<const QMessageBox*>(&widget)
           && (widget.objectName().startsWith(QStringLiteral("dialog-")) || widget.objectName() == QStringLiteral("sheet"));
}

// Reads the dialog the next command opens, then cancels it; the command's
// ribbon button is pressed while this lives.
class DialogReader {
public:
    // The report and the names are held by reference and must outlive the reader. The reader has
    // to exist before the command is given, because a modal dialog keeps the caller waiting in its
    // own event loop, and only the timer's ticks still reach this code there.
    DialogReader(std::string prefix, Report& report, const FieldNames& names)
        : prefix_(std::move(prefix)), report_(report), names_(names)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { ReadShown(); });
        poll_.start(20);
    }
    bool Read() const { return read_; }

private:
    void ReadShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only the first modal dialog is read. Later ticks, and further windows in the same
            // pass, are skipped once read_ is set.
            if (read_ || !SavedCheckIsDialog(*widget) || !widget->isModal())
                continue;
            // Set before Settle and not after the reading: a tick that arrives while events are
            // processed there enters this method again and must find the dialog already taken.
            read_ = true;
            Settle(50);
            report_.emplace_back(prefix_, SavedCheckText(widget->objectName() + " " + widget->windowTitle()));
            SavedCheckDialogFields(*widget, prefix_, names_, report_);
            QWidget* cancel = widget->findChild<QWidget*>(ControlName(IDCANCEL));
            // A sheet names its buttons differently from a dialog, so the second name is tried
            // when the first finds nothing. With neither, the cast below gives null and the window
            // itself is closed.
            if (!cancel)
                cancel = widget->findChild<QWidget*>(QStringLiteral("sheet-button-%1").arg(IDCANCEL));
            // The click is queued and not made here, so the dialog closes only after this handler
            // has returned and no longer uses its widgets. With the button as context object, the
            // queued call is dropped if the button is destroyed first.
            if (auto* button = qobject_cast<QAbstractButton*>(cancel))
                QTimer::singleShot(0, button, [button] { button->click(); });
            else
                QTimer::singleShot(0, widget, [widget] { widget->close(); });
        }
    }

    std::string prefix_;
    Report& report_;
    const FieldNames& names_;
    QTimer poll_;
    bool read_ = false;
};

// Each object's place in page dots; of a text or data box only its corner,
// as its extent follows the record shown and the view's field names.
template <typename Kind>
void SavedCheckObjects(const char* kind, const FormObjectList<Kind>& list, const std::string& prefix, Report& report,
                       bool cornerOnly = false)
{
    // Objects are numbered from 1 in list order, so the second box of the first form is "form 1
    // box 2". A save that changes the order therefore shows as changed places, even if no object
    // moved.
    int number = 0;
    for (const Kind* object : list.Objects()) {
        const RECT& r = object->displayRect;
        std::string place = std::to_string(r.left) + "," + std::to_string(r.top);
        // A rectangle from 10,20 to 110,60 is reported as "10,20,110,60", or as "10,20" with
        // cornerOnly.
        if (!cornerOnly)
            place += "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
        report.emplace_back(prefix + " " + kind + " " + std::to_string(++number), place);
    }
}

// Walks depth first, a parent before its children, with two more spaces for each level. The indent
// is part of the row, so an item that moves to another level counts as a change even if its text
// and position in the sequence stay the same.
void SavedCheckTreeItems(QTreeWidgetItem& item, const std::string& indent, QStringList& rows)
{
    rows << QString::fromStdString(indent) + item.text(0);
    for (int i = 0; i < item.childCount(); ++i)
        SavedCheckTreeItems(*item.child(i), indent + "  ", rows);
}

// In the report file a field takes one line and the first tab ends its name, so line breaks and
// tabs inside names and values are written as \n and \t.
std::string SavedCheckEscape(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

void WriteReport(const Report& report, const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary);
    for (const auto& [name, value] : report)
        file << SavedCheckEscape(name) << '\t' << SavedCheckEscape(value) << '\n';
}

// Lines without a tab are skipped. A file that can't be opened gives an empty report, which
// ExpectSameReports then turns into a failure for each made field that is not left out.
Report ReadReport(const std::filesystem::path& path)
{
    Report report;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            report.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return report;
}

// Reading the Multiple-Up Settings must not change them.
QString SavedCheckAnswer(const QString& text)
{
    return text.startsWith(QStringLiteral("Multiple-Up is not active")) ? QStringLiteral("No") : QString();
}

// The saved job's file: its name beside its forms (a job's file path names
// the file it was read from, not one it was saved as since); else the
// form's file.
std::filesystem::path SavedCheckWrittenDocument(const CDravikDoc& doc)
{
    // The order of choice matters. For job "Second" with its form in Forms, Forms/Second.hvj is
    // taken if it exists; otherwise the job's own file path is used, and the form's file if that
    // path is empty.
    const std::filesystem::path form = platform::ToOsPath(doc.GetPathName());
    if (!doc.Job)
        return form;
    const std::filesystem::path named = form.parent_path() / (platform::ToOsPath(doc.Job->name) + ".hvj");
    if (!doc.Job->name.empty() && std::filesystem::exists(named))
        return named;
    return doc.Job->filePath.empty() ? form : std::filesystem::path(platform::ToOsPath(doc.Job->filePath));
}

// Entries in fieldsLeftOut are plain prefixes, not whole names: "form 1 text" leaves out "form 1
// text 2" as well, and "form 1" would also cover every field of form 10. An empty entry would
// leave out everything.
bool LeftOut(const std::string& name, const ReopenComparison& comparison)
{
    for (const std::string& prefix : comparison.fieldsLeftOut)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

void ExpectSameReports(const Report& made, const Report& reopened, const ReopenComparison& comparison)
{
    // emplace keeps the first value of a name that occurs twice, in both maps alike. Fields are
    // matched by name, so their order in the reports plays no part.
    std::map<std::string, std::string> madeFields, reopenedFields;
    for (const auto& [name, value] : made)
        madeFields.emplace(name, value);
    for (const auto& [name, value] : reopened)
        reopenedFields.emplace(name, value);
    // This pass finds fields that are gone or changed; the second pass below is needed for fields
    // that only the reopened window shows.
    for (const auto& [name, value] : madeFields) {
        if (LeftOut(name, comparison))
            continue;
        const auto other = reopenedFields.find(name);
        if (other == reopenedFields.end())
            ADD_FAILURE() << "reopened, the window no longer shows \"" << name << "\" (was \"" << value << "\")";
        else if (other->second != value)
            ADD_FAILURE() << "\"" << name << "\" shown as \"" << value << "\" before the save, \"" << other->second
                          << "\" reopened";
    }
    for (const auto& [name, value] : reopenedFields)
        if (!LeftOut(name, comparison) && !madeFields.count(name))
            ADD_FAILURE() << "reopened, the window shows \"" << name << "\" (\"" << value
                          << "\"), which it did not before the save";
}

// A missing or unreadable file gives an empty string, which ExpectSamePdf checks for before it
// compares, so that two absent files don't pass as equal.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each byte becomes exactly one character, so the two excerpts in a failure line up and offsets
// can be counted in them.
std::string Printable(const std::string& bytes)
{
    std::string text;
    for (unsigned char c : bytes)
        text += c >= 32 && c < 127 ? static_cast<char>(c) : '.';
    return text;
}

// The files must match byte for byte, with no allowance for dates, so this depends on
// SavedCheckFixedDate being alive while the PDFs are made.
void ExpectSamePdf(const std::filesystem::path& expected, const std::filesystem::path& actual, const char* what)
{
    const std::string a = ReadBytes(expected), b = ReadBytes(actual);
    ASSERT_FALSE(a.empty()) << expected;
    ASSERT_FALSE(b.empty()) << actual;
    if (a == b)
        return;
    // Finds the first differing byte. If one file is the beginning of the other, this ends at the
    // shorter file's length.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // The excerpt starts 40 bytes before the difference: at byte 1000 it covers 960 to 1059, at
    // byte 25 it starts at 0. Without the test the unsigned subtraction would wrap round and
    // substr would throw.
    const size_t from = at > 40 ? at - 40 : 0;
    ADD_FAILURE() << what << ": " << actual.filename() << " (" << b.size() << " bytes) differs from "
                  << expected.filename() << " (" << a.size() << " bytes) at byte " << at << ":\n  "
                  << Printable(a.substr(from, 100)) << "\n  " << Printable(b.substr(from, 100));
}

// Runs the command through the shell and returns its standard output; error output is included
// only if the command redirects it. The status is the exit code, or -1 if the pipe could not be
// opened or the process did not exit normally.
std::string RunAndCapture(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[4096];
    size_t read = 0;
    // Reads to the end of the output before pclose, which waits for the process: one still writing
    // to a full pipe could not finish.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    const int code = ::pclose(pipe);
    status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return output;
}

// The commands go through the shell, where the quotes keep a path with spaces together as one
// argument.
std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

std::string Tail(const std::string& text, size_t length = 4000)
{
    return text.size() > length ? text.substr(text.size() - length) : text;
}

// Sets SOURCE_DATE_EPOCH for its lifetime. Processes started through popen inherit the
// environment, so they see the same value. A value that was already set is left alone, both here
// and in the destructor.
class SavedCheckFixedDate {
public:
    SavedCheckFixedDate() : set_(std::getenv("SOURCE_DATE_EPOCH") == nullptr)
    {
        if (set_)
            ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);
    }
    ~SavedCheckFixedDate()
    {
        if (set_)
            ::unsetenv("SOURCE_DATE_EPOCH");
    }
    // A copy would unset the variable in its own destructor while the first object still counted
    // on it.
    SavedCheckFixedDate(const SavedCheckFixedDate&) = delete;
    SavedCheckFixedDate& operator=(const SavedCheckFixedDate&) = delete;

private:
    bool set_;
};

}  // namespace

// Reports whichever form is active, so the caller must activate the form and let the window settle
// first. Each field begins with `form`, which keeps the fields of several forms apart when the
// reports are matched by name.
void ScenarioTest::ReportForm(Report& report, const std::string& form)
{
    CDravikDoc* doc = Document();
    if (!doc) {
        report.emplace_back(form, "no document");
        return;
    }
    SavedCheckObjects("line", doc->ListOf<CFormLine>(), form, report);
    SavedCheckObjects("box", doc->ListOf<CFormBox>(), form, report);
    SavedCheckObjects("circle", doc->ListOf<CFormCircle>(), form, report);
    SavedCheckObjects("path", doc->ListOf<CFormPath>(), form, report);
    SavedCheckObjects("text", doc->ListOf<CFormText>(), form, report, true);
    SavedCheckObjects("logo", doc->ListOf<CFormLogo>(), form, report);
    SavedCheckObjects("image", doc->ListOf<CFormImage>(), form, report);
    SavedCheckObjects("data box", doc->ListOf<CFormDataBox>(), form, report, true);
    SavedCheckObjects("graph", doc->ListOf<CFormDDGraph>(), form, report);
    SavedCheckObjects("OMR field", doc->ListOf<CFormOMR>(), form, report);

    // The data pane's field names.
    QStringList names;
    // These names come from the frame's one data pane and not from the document, so they only
    // belong to this form while it is the active one.
    for (const CString& name : Frame().m_DataWnd.m_listedNames)
        names << QString::fromStdU16String(name);
    report.emplace_back(form + " data pane fields", SavedCheckText(names.join(", ")));

    // The data settings as the data properties dialog is filled (no ribbon
    // button opens it), and the job's own.
    SavedCheckDataSettings(*doc, form + " data settings", report);

    // Page Layout > Duplex opened: the output chosen, and what is offered.
    if (auto* duplex = qobject_cast<QToolButton*>(Window().RibbonButton(ID_OUTPUT_DUPLEX_MENU));
        duplex && duplex->menu()) {
        QMenu& menu = *duplex->menu();
        // The menu is really opened because popup emits aboutToShow, the point at which a menu can
        // bring its check marks and enabled states up to date.
        menu.popup(duplex->mapToGlobal(QPoint(0, duplex->height())));
        Settle();
        QStringList items;
        for (QAction* action : menu.actions())
            items << action->text().remove('&') + (action->isChecked() ? "*" : "") + (action->isEnabled() ? "" : " (off)");
        menu.hide();
        Settle();
        report.emplace_back(form + " duplex", SavedCheckText(items.join(", ")));
    }

    // Page Layout > Multiple-Up, read and cancelled.
    const std::string multiUp = form + " multiple-up settings";
    // Created before the button is pressed, so that its timer is already running when the dialog
    // opens.
    DialogReader reader(multiUp, report, kSavedCheckMultiUpFields);
    if (!PressRibbon(ID_MULTIUP_SETTINGS)) {
        // Recorded as a value and not as a failure: a form that offers no Multiple-Up is fine as
        // long as it doesn't offer it after reopening either.
        report.emplace_back(multiUp, "not offered");
        return;
    }
    if (!SettleUntil([&] { return reader.Read(); }))
        ADD_FAILURE() << multiUp << ": no dialog showed";
    // Read() turns true before the queued Cancel has run. Waiting until no such dialog is left
    // keeps it from blocking the click on the next form's tab.
    SettleUntil([] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (SavedCheckIsDialog(*widget) && widget->isModal())
                return false;
        return true;
    });
}

Report ScenarioTest::ShownDocumentReport()
{
    Report report;
    QMdiArea& mdi = Window().MdiArea();
    QMdiSubWindow* active = mdi.activeSubWindow();
    // The area has a tab bar only in its tabbed view. Without one the windows are activated
    // directly, in creation order, which doesn't change as they are brought to the front.
    auto* tabs = mdi.findChild<QTabBar*>();
    const int shownTab = tabs ? tabs->currentIndex() : -1;
    const QList<QMdiSubWindow*> windows = mdi.subWindowList(QMdiArea::CreationOrder);
    const int forms = tabs ? tabs->count() : static_cast<int>(windows.size());
    report.emplace_back("forms", std::to_string(forms));
    for (int i = 0; i < forms; ++i) {
        // The user clicks each form's tab.
        if (tabs) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        } else {
            mdi.setActiveSubWindow(windows[i]);
        }
        Settle(50);
        // Forms are named by their position, counted from 1, so the reopened window must show its
        // tabs in the same order for the fields to match.
        ReportForm(report, "form " + std::to_string(i + 1));
    }
    // The form the user was on is shown again.
    if (tabs && shownTab >= 0 && tabs->currentIndex() != shownTab) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(shownTab).center());
        Settle(50);
    } else if (!tabs && active && mdi.activeSubWindow() != active) {
        mdi.setActiveSubWindow(active);
        Settle(50);
    }
    for (QTreeWidget* tree : Window().findChildren<QTreeWidget*>()) {
        if (!dynamic_cast<gui::JobTreeWidget*>(tree))
            continue;
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            SavedCheckTreeItems(*tree->topLevelItem(i), "", rows);
        report.emplace_back("job tree", SavedCheckText(rows.join(" / ")));
    }
    return report;
}

bool ScenarioTest::CreatePdfFromRibbon(const std::filesystem::path& pdf)
{
    std::error_code ignored;
    // An older file of this name has to go first, since runOver takes the file's existence as a
    // sign that the run has finished. The error_code overload keeps remove from throwing.
    std::filesystem::remove(pdf, ignored);
    // Pages changed since their last save are saved when the run asks; the
    // run's error list is read and closed.
    QTimer questions;
    // Polls throughout the run, because these dialogs open in the middle of it and would otherwise
    // hold it up. The click is queued so that it runs outside this handler.
    QObject::connect(&questions, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (widget->objectName() == QStringLiteral("dialog-%1").arg(CModifiedPages::IDD)
                || widget->objectName() == QStringLiteral("dialog-%1").arg(CViewFile::IDD))
                if (auto* ok = widget->findChild<QAbstractButton*>(ControlName(IDOK)))
                    QTimer::singleShot(0, ok, [ok] { ok->click(); });
        }
    });
    questions.start(50);
    if (!window_->RibbonButton(ID_CREATE_PDF) || !window_->RibbonButton(ID_CREATE_PDF)->isEnabled()) {
        ADD_FAILURE() << "Create PDF is not offered";
        return false;
    }
    // The answer is set up before the button is pressed, as the file dialog opens as part of the
    // command.
    AnswerFileDialog(pdf);
    if (!PressRibbon(ID_CREATE_PDF))
        return false;
    const auto runOver = [&] {
        if (!std::filesystem::exists(pdf))
            return false;
        // The file alone is not enough: it may exist while a modal window of the run is still
        // open, and the caller's next step needs the main window free.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->isModal())
                return false;
        return true;
    };
    return WaitLong(runOver);
}

// Closes the program on the way, so a scenario has to call this after its last look at the window;
// afterwards only the files on disk can be checked. The order is fixed: report, PDF, save, close,
// then the two new processes.
void ScenarioTest::ExpectSavedDocumentReopensAsMade(const ReopenComparison& comparison)
{
    ASSERT_TRUE(app_ && window_) << "the program is not running";
    ASSERT_FALSE(Frame().m_FormWindows.empty()) << "no document is open";
    MessageBoxAnswers answers(SavedCheckAnswer);
    // An archival PDF carries the moment it was written: one moment for the
    // three runs (the two new processes take it from here).
    const SavedCheckFixedDate fixedDate;
    const std::filesystem::path folder = Root() / "reopened";
    std::filesystem::create_directories(folder);

    // What the window shows, and its PDF, before the save.
    const Report made = ShownDocumentReport();
    const std::filesystem::path madePdf = folder / "made.pdf";
    ASSERT_TRUE(CreatePdfFromRibbon(folder / "window.pdf")) << answers.Texts().join("\n").toStdString();
    // The probe is given the same folder and writes its own window.pdf over this one, so the
    // result is put aside under another name. copy_file throws if made.pdf is already there, so
    // the folder must not hold an earlier run's files.
    std::filesystem::copy_file(folder / "window.pdf", madePdf);

    // Save (every form of a job), then the user ends the program.
    QMenu& menu = Window().ApplicationMenu();
    menu.popup(QPoint(10, 10));
    Settle();
    QAction* save = MenuAction(menu, QStringLiteral("Save"));
    ASSERT_TRUE(save);
    // Create PDF may have saved the changed pages already, leaving nothing to save.
    if (save->isEnabled())
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(save).center());
    else
        menu.hide();
    // Also waits for a document to be active, as the next step dereferences Document().
    ASSERT_TRUE(SettleUntil([&] {
        for (const auto& form : Frame().m_FormWindows)
            if (form->document && form->document->IsModified())
                return false;
        return Document() != nullptr;
    })) << "a form is still modified after Save";
    Settle(100);
    // Worked out before CloseProgram, while the document it is read from still exists.
    const std::filesystem::path saved = SavedCheckWrittenDocument(*Document());
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved << " was not saved";
    SCOPED_TRACE("saved as " + saved.string());
    CloseProgram();
    // The sanitizer suite stops here: the new processes below are run by the
    // default suite, and under the sanitizers they cost more than the scenario.
    if (std::getenv("TORVANIS_REOPEN_SAVE_ONLY"))
        return;

    // --create-pdf of the saved document, with the same settings and user folder.
    int status = -1;
    // Error output goes to a file of its own, so that `batch` holds only standard output, which is
    // searched below for the PDF's name.
    const std::string batch = RunAndCapture(testpaths::ProgramPath() + " --settings " + Quoted(Root() / "settings")
                                                + " --user-folder " + Quoted(UserFolder()) + " --create-pdf "
                                                + Quoted(saved) + " 2>" + Quoted(folder / "batch.err"),
                                            status);
    std::filesystem::path batchPdf;
    EXPECT_TRUE(status == 0 || status == 4) << "--create-pdf ended with " << status << ":\n"
                                            << batch << Tail(ReadBytes(folder / "batch.err"));
    {
        // The program itself says where it put the PDF. "PDF created: " is 13 characters long, so
        // the rest of the line is the path; if several lines match, the last one counts.
        std::istringstream lines(batch);
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("PDF created: ", 0) == 0)
                batchPdf = line.substr(13);
    }
    const std::filesystem::path headlessPdf = folder / "headless.pdf";
    // If no PDF was reported, headless.pdf is never made, and the comparison at the end fails on
    // an empty file.
    if (!batchPdf.empty() && std::filesystem::exists(batchPdf))
        std::filesystem::copy_file(batchPdf, headlessPdf);

    // A new process of the window opens the saved document; it runs the probe
    // alone, whichever shard of the suite this scenario ran in.
    const std::string probe = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE "
                              + std::string(kReopenRootVariable) + "=" + Quoted(Root()) + " "
                              + kReopenFileVariable + "=" + Quoted(saved) + " " + kReopenOutVariable + "="
                              + Quoted(folder) + (comparison.reopenedPdf ? "" : " TORVANIS_REOPEN_NO_PDF=1") + " /proc/" + std::to_string(::getpid()) + "/exe --gtest_filter="
                              + kReopenProbeTest + " --gtest_also_run_disabled_tests 2>&1";
    // The command starts this same test program through /proc and this process's number;
    // /proc/self would mean the child that looks it up.
    const std::string probeOutput = RunAndCapture(probe, status);
    ASSERT_EQ(status, 0) << "the new window's run failed:\n" << Tail(probeOutput);

    WriteReport(made, folder / "made.report");
    // TORVANIS_REOPEN_KEEP=FOLDER keeps the reports and PDFs there.
    if (const char* keep = std::getenv("TORVANIS_REOPEN_KEEP"))
        std::filesystem::copy(folder, std::filesystem::path(keep) / Root().filename(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ExpectSameReports(made, ReadReport(folder / "reopened.report"), comparison);
    if (comparison.reopenedPdf)
        ExpectSamePdf(madePdf, folder / "reopened.pdf", "the reopened window's Create PDF");
    // The preferred reference is the reopened window's PDF, since both runs then start from the
    // same saved file. When the probe was told to make none, the PDF from before the save takes
    // its place.
    if (comparison.headlessPdf)
        ExpectSamePdf(comparison.reopenedPdf ? folder / "reopened.pdf" : madePdf, headlessPdf,
                      "--create-pdf of the saved document");
}

namespace {

// The new process: the folders the scenario left, its saved document given
// on the command line as a user starts the program on a file.
class SavedDocumentProbe : public ScenarioTest {
protected:
    // Takes over the folder of the scenario that started it, so the program here runs with that
    // scenario's files and not with fresh ones.
    SavedDocumentProbe() : ScenarioTest(std::filesystem::path(Variable(kReopenRootVariable))) {}

    static std::string Variable(const char* name)
    {
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        const char* value = std::getenv(name);
        return value ? value : "";
    }
};

TEST_F(SavedDocumentProbe, DISABLED_ReopensTheSavedDocument)
{
    const std::filesystem::path out = Variable(kReopenOutVariable);
    // Stops a run that was not started by a scenario, for instance one with all disabled tests
    // turned on, before it starts the program.
    ASSERT_FALSE(out.empty());
    MessageBoxAnswers answers(SavedCheckAnswer);
    ASSERT_TRUE(StartProgram());
    // The user opens the saved document from the application menu.
    AnswerFileDialog(Variable(kReopenFileVariable));
    QMenu& menu = Window().ApplicationMenu();
    menu.popup(QPoint(10, 10));
    Settle();
    QAction* open = MenuAction(menu, QStringLiteral("Open..."));
    ASSERT_TRUE(open && open->isEnabled());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(open).center());
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; })) << ShownWindows().toStdString();
    Settle(100);
    // Taken before Create PDF, as in the first process, because that run may save pages and change
    // what is shown.
    WriteReport(ShownDocumentReport(), out / "reopened.report");
    if (!Variable("TORVANIS_REOPEN_NO_PDF").empty())
        return;
    ASSERT_TRUE(CreatePdfFromRibbon(out / "window.pdf")) << answers.Texts().join("\n").toStdString();
    std::filesystem::copy_file(out / "window.pdf", out / "reopened.pdf");
    CloseProgram();
}

}  // namespace
}  // namespace guitest
