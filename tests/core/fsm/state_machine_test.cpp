/*
 * Tests StateMachine through states that log each hook call into one shared list. SetState runs
 * the current state's Exit and then the new state's Enter, even when both are the same, and
 * ignores ids that have no state. Update runs only the current state's Execute. HandleEvent passes
 * the event to the current state first, then follows the first matching transition of whichever
 * state is current after that handler. The fixture registers three recording states, and the tests
 * also cover replacing an entry and copying or moving the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/fsm/state_machine.h"

namespace {

// Records every hook call as "<name>.<hook>" in a shared log.
class RecordingState : public State {
public:
    // mLog is a reference, so all states append to the fixture's single log and the order across
    // states is visible; the vector must outlive the state.
    RecordingState(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}

    void Enter(StateMachine&) override { mLog.push_back(mName + ".Enter"); }
    void Execute(StateMachine&) override { mLog.push_back(mName + ".Execute"); }
    void Exit(StateMachine&) override { mLog.push_back(mName + ".Exit"); }
    // The entry is logged before onEvent runs, so any Exit or Enter that the callback causes
    // appears after it.
    void HandleEvent(StateMachine& machine, const unsigned int& event) override {
        mLog.push_back(mName + ".HandleEvent " + std::to_string(event));
        if (onEvent) {
            onEvent(machine, event);
        }
    }

    // Optional action run inside the handler, used by tests to switch state or change the event's
    // source; when empty it is skipped.
    std::function<void(StateMachine&, unsigned int)> onEvent;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

using Log = std::vector<std::string>;

class StateMachineTest : public testing::Test {
protected:
    // Ids of the three registered states; the other ids used below (42, 50, 99) are never
    // registered up front.
    enum : unsigned int { kA = 1, kB = 2, kC = 3 };

    // Members are built in declaration order, so log exists before a, b and c take references to
    // it; the states are added in the body, once every member is built.
    StateMachineTest() : a("A", log), b("B", log), c("C", log) {
        machine.AddState(kA, &a);
        machine.AddState(kB, &b);
        machine.AddState(kC, &c);
    }

    Log log;
    RecordingState a;
    RecordingState b;
    RecordingState c;
    StateMachine machine;
};

TEST(Transition, HoldsEventAndTarget) {
    const Transition t(7u, 9u);
    EXPECT_EQ(t.GetTriggerEvent(), 7u);
    EXPECT_EQ(t.GetTargetState(), 9u);
}

// The base hooks are called only to show they run without effect. Adding the same transition twice
// keeps both, since there is no duplicate check.
TEST(State, BaseHooksDoNothingAndCopiesKeepTransitions) {
    State s;
    EXPECT_TRUE(s.GetTransitions().empty());
    s.AddTransition(Transition(1, 2));
    s.AddTransition(Transition(1, 2));
    ASSERT_EQ(s.GetTransitions().size(), 2u);

    StateMachine m;
    s.Enter(m);
    s.Execute(m);
    s.Exit(m);
    s.HandleEvent(m, 1);

    // Copying a State carries its transition list along, in the same order.
    const State copy(s);
    ASSERT_EQ(copy.GetTransitions().size(), 2u);
    EXPECT_EQ(copy.GetTransitions()[1].GetTargetState(), 2u);
}

TEST_F(StateMachineTest, SetStateSequences) {
    machine.SetState(kA);
    EXPECT_EQ(log, (Log{"A.Enter"}));

    log.clear();
    machine.SetState(kB);
    EXPECT_EQ(log, (Log{"A.Exit", "B.Enter"}));

    log.clear();
    machine.SetState(kB);
    // Setting the already current state is not skipped: B exits and enters again.
    EXPECT_EQ(log, (Log{"B.Exit", "B.Enter"}));

    log.clear();
    // An unregistered id changes nothing, and the Update below proves B is still current.
    machine.SetState(99);
    EXPECT_TRUE(log.empty());
    machine.Update();
    EXPECT_EQ(log, (Log{"B.Execute"}));
}

TEST_F(StateMachineTest, GetStateOfUnknownIdLeavesEmptyEntryThatSetStateIgnores) {
    EXPECT_EQ(machine.GetState(kA), &a);
    // Asking for an unknown id yields nullptr; per the test's name it also leaves an empty entry
    // that SetState must skip.
    EXPECT_EQ(machine.GetState(42), nullptr);

    machine.SetState(kA);
    log.clear();
    // The empty entry must not become the current state.
    machine.SetState(42);
    EXPECT_TRUE(log.empty());
    machine.Update();
    EXPECT_EQ(log, (Log{"A.Execute"}));

    // Filling the entry later makes it usable.
    machine.AddState(42, &c);
    log.clear();
    machine.SetState(42);
    EXPECT_EQ(log, (Log{"A.Exit", "C.Enter"}));
}

TEST_F(StateMachineTest, NoCurrentStateMeansNothingHappens) {
    // With no SetState there is no current state, so neither call reaches A, even though a
    // transition matches.
    a.AddTransition(Transition(5, kB));
    machine.Update();
    machine.HandleEvent(5);
    EXPECT_TRUE(log.empty());

    // With only an empty entry requested, there is still no current state.
    machine.GetState(50);
    machine.SetState(50);
    machine.Update();
    machine.HandleEvent(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, AddStateReplacesWithoutTouchingTheOldState) {
    // Replacing A's entry calls no hooks on either object; b is entered only by the later
    // SetState.
    machine.AddState(kA, &b);
    EXPECT_EQ(machine.GetState(kA), &b);
    machine.SetState(kA);
    EXPECT_EQ(log, (Log{"B.Enter"}));
}

TEST_F(StateMachineTest, EventsFollowTheFirstMatchingTransition) {
    a.AddTransition(Transition(5, kB));
    // Event 5 has two transitions, and only the first added, to B, is taken; event 7 matches none,
    // so only the handler runs.
    a.AddTransition(Transition(5, kC));
    a.AddTransition(Transition(6, kC));
    machine.SetState(kA);
    log.clear();

    machine.HandleEvent(7);
    EXPECT_EQ(log, (Log{"A.HandleEvent 7"}));

    log.clear();
    machine.HandleEvent(5);
    EXPECT_EQ(log, (Log{"A.HandleEvent 5", "A.Exit", "B.Enter"}));
}

TEST_F(StateMachineTest, TransitionsOfTheStateEnteredByTheHandlerAreTested) {
    // The handler moves to B before transitions are checked, so B's transition on 5 leads to C
    // while A's own transition is not used.
    a.onEvent = [](StateMachine& m, unsigned int) { m.SetState(kB); };
    a.AddTransition(Transition(5, kA));  // A's own transition must not be used.
    b.AddTransition(Transition(5, kC));
    machine.SetState(kA);
    log.clear();

    machine.HandleEvent(5);
    EXPECT_EQ(log, (Log{"A.HandleEvent 5", "A.Exit", "B.Enter", "B.Exit", "C.Enter"}));
    log.clear();
    machine.Update();
    EXPECT_EQ(log, (Log{"C.Execute"}));
}

TEST_F(StateMachineTest, EventIsTestedAsOfferedEvenIfItsSourceChanges) {
    unsigned int event = 5;
    // HandleEvent takes the event by const reference and the handler changes the referred variable
    // to 6, yet the transition on 5 is followed. The machine must therefore test the value as it
    // was offered.
    a.onEvent = [&event](StateMachine&, unsigned int) { event = 6; };
    a.AddTransition(Transition(6, kC));
    a.AddTransition(Transition(5, kB));
    machine.SetState(kA);
    log.clear();

    machine.HandleEvent(event);
    EXPECT_EQ(log.back(), "B.Enter");
}

TEST_F(StateMachineTest, CopiesShareStatesAndKeepTheCurrentOne) {
    machine.SetState(kA);
    // The copy shares the same state pointers and keeps A current; the move keeps A current too,
    // so switching exits A.
    StateMachine copy(machine);
    log.clear();
    copy.Update();
    EXPECT_EQ(log, (Log{"A.Execute"}));
    EXPECT_EQ(copy.GetState(kB), &b);

    StateMachine moved(std::move(copy));
    log.clear();
    moved.SetState(kC);
    EXPECT_EQ(log, (Log{"A.Exit", "C.Enter"}));
}

}  // namespace
