/*
 * Builds a small application of frame, child frame, view and document, sends commands into its
 * main frame and checks who answers. The targets write their names to one shared trace, so the
 * trace shows both which handler ran and that no second one did. Update requests travel the same
 * route but carry a state object for the handler to fill in. Further tests look at the message
 * table itself: the precedence of its rows, its base table, copies of it, and handlers given as
 * lambdas.
 */
#include <array>
#include <string>
#include <vector>

#include "UiTestSession.h"
#include "platform/text/Utf.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"

namespace platform {
namespace {

constexpr UINT kShared = 33100;      // handled by several targets
constexpr UINT kAppOnly = 33101;
constexpr UINT kFrameOnly = 33102;
constexpr UINT kUnhandled = 33103;
// Both ends belong to the range: 29249 is its last id, and 29250 finds no handler.
constexpr UINT kRangeFirst = 29000;
constexpr UINT kRangeLast = 29249;

using Trace = std::vector<std::string>;

// Each target records which of its handlers ran.
template <class Base>
class Recorder : public Base {
public:
    // The trace is held by reference, so it must outlive the target; the fixture or the test owns
    // it.
    Recorder(Trace& trace, std::string name, bool handlesShared)
        : trace_(trace), name_(std::move(name)), handlesShared_(handlesShared) {}

    static const MessageMap& ClassMessageMap()
    {
        // A function-local static is built once for each Base and lives to the end of the program,
        // so handing out its address is sound. The map starts from the base class's table, which
        // is where a lookup goes on when these rows don't match.
        static const MessageMap map = MessageMapOf<Recorder>(Base::ClassMessageMap())
            .Command(kShared, &Recorder::OnShared)
            .Update(kShared, &Recorder::OnUpdateShared);
        return map;
    }
    const MessageMap* GetMessageMap() const override
    {
        // A target that does not handle the shared command keeps its base table.
        return handlesShared_ ? &ClassMessageMap() : &Base::ClassMessageMap();
    }

    void OnShared() { trace_.push_back(name_); }
    void OnUpdateShared(CCmdUI& ui)
    {
        // Only the document disables the command, and the text carries the target's name, so the
        // resulting state tells which target answered.
        ui.Enable(name_ != "document");
        ui.SetCheck(1);
        ui.SetText(Utf8ToUtf16(name_));
    }

private:
    Trace& trace_;
    std::string name_;
    bool handlesShared_;
};

// The last stop in the routing. It handles the shared command too, so that command always finds a
// taker when the targets before it pass.
class App : public CCmdTarget {
public:
    explicit App(Trace& trace) : trace_(trace) {}
    static const MessageMap& ClassMessageMap()
    {
        static const MessageMap map = MessageMapOf<App>(CCmdTarget::ClassMessageMap())
            .Command(kAppOnly, &App::OnAppOnly)
            .Command(kShared, &App::OnShared);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnAppOnly() { trace_.push_back("app"); }
    void OnShared() { trace_.push_back("app"); }

private:
    Trace& trace_;
};

class MainFrame : public Recorder<CMDIFrameWnd> {
public:
    // The trace and the flag are stored again here because the base class keeps its own copies
    // private.
    MainFrame(Trace& trace, bool handlesShared)
        : Recorder(trace, "main frame", handlesShared), trace_(trace), handlesShared_(handlesShared) {}

    // Takes the base table as a parameter so the same frame rows can be put in front of a table
    // that has the shared command and one that has not.
    static MessageMap BuildMap(const MessageMap& base)
    {
        return MessageMapOf<MainFrame>(base)
            .Command(kFrameOnly, &MainFrame::OnFrameOnly)
            .CommandRange(kRangeFirst, kRangeLast, &MainFrame::OnRange)
            .UpdateRange(kRangeFirst, kRangeLast, &MainFrame::OnUpdateRange);
    }
    const MessageMap* GetMessageMap() const override
    {
        // Both tables are built on the first call and shared by all frames; only the choice
        // between them depends on the object. One static table picked by the flag would freeze the
        // first frame's choice for later ones.
        static const MessageMap withShared = BuildMap(Recorder<CMDIFrameWnd>::ClassMessageMap());
        static const MessageMap withoutShared = BuildMap(CMDIFrameWnd::ClassMessageMap());
        return handlesShared_ ? &withShared : &withoutShared;
    }
    void OnFrameOnly() { trace_.push_back("frame only"); }
    void OnRange(UINT id) { trace_.push_back("range " + std::to_string(id)); }
    // Even ids are enabled and odd ones disabled, so a test can tell that the handler saw the
    // actual id and not just the range.
    void OnUpdateRange(CCmdUI& ui) { ui.Enable(ui.m_nID % 2 == 0); }

private:
    Trace& trace_;
    bool handlesShared_;
};

// Routing order view -> document -> child frame -> main frame -> application;
// `handlers` says which of them handle the shared command.
struct Chain {
    // The array is in routing order, while the members are initialised in the order they are
    // declared, application first. Hence the indexes: 0 is the view, 1 the document, 2 the child
    // frame, 3 the main frame.
    Chain(Trace& trace, std::array<bool, 4> handlers)
        : app(trace), main(trace, handlers[3]), child(trace, "child frame", handlers[2]),
          view(trace, "view", handlers[0]), document(trace, "document", handlers[1])
    {
        // Parents are created before their children, because each Create takes the parent window.
        // The links that routing follows come afterwards: view to document, child frame to active
        // view, main frame to active child, and last the application.
        main.Create(nullptr, 0);
        child.Create(&main, 1);
        view.Create(&child, 2);
        view.SetDocument(&document);
        child.SetActiveView(&view);
        main.MDIActivate(&child);
        UiSession::Current().SetApplication(&app);
    }
    App app;
    MainFrame main;
    Recorder<CMDIChildWnd> child;
    Recorder<CView> view;
    Recorder<CDocument> document;
};

class CommandRouting : public UiTest {
protected:
    Trace trace;
};

TEST_F(CommandRouting, CommandGoesToTheFirstHandlerInTheRoutingOrder)
{
    struct Case {
        std::array<bool, 4> handlers;  // view, document, child frame, main frame
        std::string expected;
    };
    const Case cases[] = {
        {{true, true, true, true}, "view"},
        {{false, true, true, true}, "document"},
        {{false, false, true, true}, "child frame"},
        {{false, false, false, true}, "main frame"},
        {{false, false, false, false}, "app"},
    };
    for (const Case& c : cases) {
        // The trace belongs to the fixture and outlives each chain, so it is emptied before the
        // next row.
        trace.clear();
        Chain chain(trace, c.handlers);
        // A high word of zero and a null lParam make this a menu command rather than a control's
        // notification.
        chain.main.SendMessage(WM_COMMAND, MAKEWPARAM(kShared, 0), 0);
        EXPECT_EQ(trace, Trace{c.expected}) << c.expected;
    }
}

TEST_F(CommandRouting, UpdateHandlerOfTheFirstTargetDecidesTheState)
{
    // The view has no handler for the shared command, so the request passes it and stops at the
    // document, although both frames could answer as well.
    Chain chain(trace, {false, true, true, true});
    const CCmdUI state = chain.main.UpdateCommand(kShared);
    EXPECT_TRUE(state.WasHandled());
    EXPECT_FALSE(state.IsEnabled());  // the document disables it
    EXPECT_EQ(state.GetCheck(), 1);
    EXPECT_EQ(state.GetText(), CString(u"document"));
    EXPECT_TRUE(trace.empty()) << "an update runs no command";
}

TEST_F(CommandRouting, CommandsWithoutUpdateHandlerAreEnabledOnlyWhenSomeoneHandlesThem)
{
    Chain chain(trace, {false, false, false, false});
    // The application and the frame have no update handler for these ids; finding a command
    // handler is enough to enable them.
    EXPECT_TRUE(chain.main.UpdateCommand(kAppOnly).IsEnabled());
    EXPECT_TRUE(chain.main.UpdateCommand(kFrameOnly).IsEnabled());
    EXPECT_FALSE(chain.main.UpdateCommand(kUnhandled).IsEnabled());
    EXPECT_FALSE(chain.main.RouteCommand(kUnhandled));
}

TEST_F(CommandRouting, RangesReachTheirHandlerWithTheCommandId)
{
    Chain chain(trace, {false, false, false, false});
    // The command runs although its update handler would disable it: 29007 is odd. Routing a
    // command doesn't ask for its state first.
    EXPECT_TRUE(chain.main.RouteCommand(kRangeFirst + 7));
    EXPECT_FALSE(chain.main.RouteCommand(kRangeLast + 1));
    EXPECT_EQ(trace, Trace{"range 29007"});
    EXPECT_FALSE(chain.main.UpdateCommand(kRangeFirst + 7).IsEnabled());
    EXPECT_TRUE(chain.main.UpdateCommand(kRangeFirst + 8).IsEnabled());
}

TEST_F(CommandRouting, WithoutActiveChildTheMainFrameAndApplicationStillAnswer)
{
    Chain chain(trace, {true, true, true, true});
    // With no active child, the view, document and child frame drop out of the route even though
    // they handle the command, and the main frame is first.
    chain.main.MDIActivate(nullptr);
    chain.main.RouteCommand(kShared);
    chain.child.DestroyWindow();  // a closed child is no longer routed to
    // Activating the destroyed child must not bring it back into the route, so the second command
    // also ends at the main frame.
    chain.main.MDIActivate(&chain.child);
    chain.main.RouteCommand(kShared);
    EXPECT_EQ(trace, (Trace{"main frame", "main frame"}));
}

// The first row of a table that takes a request answers it, whether it names
// the id alone or in a range; the code tells notifications apart; a request
// no row takes goes to the base table.
TEST(MessageMapLookup, TheFirstRowThatTakesARequestAnswersIt)
{
    // Leaves the handler unset, since these lookups compare only kind, id and code and never call
    // the row.
    const auto row = [](MessageMap::Kind kind, UINT first, UINT last, int code) {
        MessageMap::Entry e;
        e.kind = kind;
        e.firstId = first;
        e.lastId = last;
        e.code = code;
        return e;
    };
    using K = MessageMap::Kind;
    MessageMap base;
    base.Add(row(K::Command, 500, 500, 0));
    MessageMap table(&base);
    table.Add(row(K::Command, 100, 199, 0));  // 0
    table.Add(row(K::Command, 150, 150, 0));  // 1: behind the range
    table.Add(row(K::Command, 300, 300, 0));  // 2
    table.Add(row(K::Command, 250, 350, 0));  // 3: behind the single row
    table.Add(row(K::Notify, 300, 300, -2));  // 4
    table.Add(row(K::Message, 0x0201, 0x0201, 0));  // 5
    const MessageMap copy(table);
    // The copy goes through the same checks; positions are counted from each map's own first row,
    // so they can be compared with the same numbers.
    for (const MessageMap* map : {static_cast<const MessageMap*>(&table), &copy}) {
        // The row's place in the table, counted from its first row.
        const MessageMap::Entry* first = map->FindCommand(K::Command, 100, 0);
        const auto at = [first](const MessageMap::Entry* e) { return e ? static_cast<int>(e - first) : -1; };
        EXPECT_EQ(at(map->FindCommand(K::Command, 150, 0)), 0);
        // Row 2 names 300 alone and stands before the range 250 to 350 in row 3, so it wins; 260
        // lies only in that range and reaches row 3.
        EXPECT_EQ(at(map->FindCommand(K::Command, 300, 0)), 2);
        EXPECT_EQ(at(map->FindCommand(K::Command, 260, 0)), 3);
        EXPECT_EQ(at(map->FindCommand(K::Notify, 300, -2)), 4);
        EXPECT_EQ(map->FindCommand(K::Notify, 300, -3), nullptr);
        EXPECT_EQ(at(map->FindMessage(0x0201)), 5);
        // The very same entry must come back, which shows that both the table and its copy hand
        // the request on to the base table.
        EXPECT_EQ(map->FindCommand(K::Command, 500, 0), base.FindCommand(K::Command, 500, 0));
        EXPECT_NE(map->FindCommand(K::Command, 500, 0), nullptr);
        EXPECT_EQ(map->FindCommand(K::Command, 501, 0), nullptr);
    }
    // A row added after a lookup is found too.
    table.Add(row(K::Command, 600, 600, 0));
    EXPECT_NE(table.FindCommand(K::Command, 600, 0), nullptr);
}

// A part of a target's work whose handlers stand beside their rows as
// lambdas taking the part, and handlers of the target itself as lambdas.
struct Part {
    Trace trace;
};

class PartHolder : public CCmdTarget {
public:
    static constexpr UINT kPartMessage = WM_USER + 7;
    static const MessageMap& ClassMessageMap()
    {
        // Rows with a member pointer pass that part to the lambda; rows without one pass the
        // holder itself. The rest of the signature follows the kind of row: a range adds the id,
        // an update the state object, a message its two parameters.
        static const MessageMap map = MessageMapOf<PartHolder>(CCmdTarget::ClassMessageMap())
            .Command(kShared, &PartHolder::part, [](Part& p) { p.trace.push_back("part"); })
            .Update(kShared, &PartHolder::part, [](Part&, CCmdUI& ui) { ui.SetCheck(1); })
            .CommandRange(kRangeFirst, kRangeLast, &PartHolder::part,
                          [](Part& p, UINT id) { p.trace.push_back("range " + std::to_string(id)); })
            .UpdateRange(kRangeFirst, kRangeLast, &PartHolder::part,
                         [](Part&, CCmdUI& ui) { ui.Enable(ui.m_nID % 2 == 0); })
            .Message(kPartMessage, &PartHolder::part,
                     [](Part&, WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); })
            .Command(kFrameOnly, [](PartHolder& self) { self.part.trace.push_back("holder"); })
            .Update(kFrameOnly, [](PartHolder&, CCmdUI& ui) { ui.Enable(false); });
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    Part part;
};

// Asks for a command's state by hand: the state object travels inside the extra argument, the
// handler changes it in place, and it is returned by value.
CCmdUI UpdateOf(CCmdTarget& target, UINT id)
{
    CCmdUI ui(id);
    CommandExtra extra;
    extra.cmdUI = &ui;
    target.OnCmdMsg(id, 0, &extra);
    return ui;
}

TEST_F(CommandRouting, HandlersGivenAsFunctionsOfAPartOrOfTheTargetAreReached)
{
    PartHolder holder;
    EXPECT_TRUE(holder.RouteCommand(kShared));
    EXPECT_TRUE(holder.RouteCommand(kRangeFirst + 3));
    EXPECT_TRUE(holder.RouteCommand(kFrameOnly));
    // The holder has no row for this id, so nothing runs and the trace below stays at three
    // entries.
    EXPECT_FALSE(holder.RouteCommand(kAppOnly));
    EXPECT_EQ(holder.part.trace, (Trace{"part", "range 29003", "holder"}));

    EXPECT_EQ(UpdateOf(holder, kShared).GetCheck(), 1);
    EXPECT_FALSE(UpdateOf(holder, kRangeFirst + 3).IsEnabled());
    EXPECT_TRUE(UpdateOf(holder, kRangeFirst + 4).IsEnabled());
    EXPECT_FALSE(UpdateOf(holder, kFrameOnly).IsEnabled());

    const MessageMap::Entry* message = holder.GetMessageMap()->FindMessage(PartHolder::kPartMessage);
    ASSERT_NE(message, nullptr);
    // Calls the row's handler directly with the holder as target; the lambda doubles 21 to 42.
    EXPECT_EQ(message->message(holder, 21, 0), 42);
}

}  // namespace
}  // namespace platform
