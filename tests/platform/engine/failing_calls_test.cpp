// What the engine calls for the app may throw: the error is logged where it stopped, and the frame, the
// other handlers and the program go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/player_fixture.h"

namespace {

using engine_test::Journal;
using engine_test::Recorder;
using ::testing::Contains;

// Names the call in which a Thrower fails; Focus stands for OnApplicationFocus.
enum class Where { Start, Update, LateUpdate, Focus, Awake, OnEnable, OnDisable, OnDestroy };

// Throws from the armed lifecycle call, every time it comes.
class Thrower : public Recorder {
  public:
    // The overrides below don't pass their calls on to Recorder, so they leave no lines in the
    // journal, and the counts in the tests speak of the other components.
    Thrower(Journal& journal, Where where) : Recorder(journal, "thrower"), where_(where) {}
    void Start() override { maybe_throw(Where::Start); }
    void Update() override { maybe_throw(Where::Update); }
    void LateUpdate() override { maybe_throw(Where::LateUpdate); }
    void OnApplicationFocus(bool) override { maybe_throw(Where::Focus); }
    void Awake() override { maybe_throw(Where::Awake); }
    void OnEnable() override { maybe_throw(Where::OnEnable); }
    void OnDisable() override { maybe_throw(Where::OnDisable); }
    void OnDestroy() override { maybe_throw(Where::OnDestroy); }

  private:
    Where where_;
    void maybe_throw(Where where) const {
        if (where == where_) {
            throw std::runtime_error("disk full");
        }
    }
};

// JournalHolder is the first base so that the journal outlives the player, whose teardown may
// still write to it.
class FailingCallsTest : public engine_test::JournalHolder, public test_support::PlayerFixture {
  protected:
    // Compares whole lines, so the counts depend on the exact "label.Call" form.
    long count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
};

// Frame calls, application messages, and the calls at creation and at teardown: a throw while the player
// is destroyed at quit would otherwise end the program.
TEST_F(FailingCallsTest, AComponentThatThrowsIsLoggedAndTheOthersRunOn) {
    struct Case {
        Where where;
        std::string logged;
    };
    // The message names the object, "first", not the component's label. A focus change is reported
    // under the general words "An application message".
    const Case cases[] = {
        {Where::Start, "Start on \"first\" stopped by an error: disk full"},
        {Where::Update, "Update on \"first\" stopped by an error: disk full"},
        {Where::LateUpdate, "LateUpdate on \"first\" stopped by an error: disk full"},
        {Where::Focus, "An application message on \"first\" stopped by an error: disk full"},
        {Where::Awake, "Awake on \"first\" stopped by an error: disk full"},
        {Where::OnEnable, "OnEnable on \"first\" stopped by an error: disk full"},
        {Where::OnDisable, "OnDisable on \"first\" stopped by an error: disk full"},
        {Where::OnDestroy, "OnDestroy on \"first\" stopped by an error: disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // Each case gets a new player, and the journal and the log are cleared after that, so no
        // line carries over from the case before.
        restart_player();
        journal.clear();
        log_.clear();
        auto& first = create("first");
        // The thrower comes before "beside" on the same object, and "after" sits on an object
        // created later, so both could lose calls if an error ended the round.
        first.add_component<Thrower>(journal, c.where);
        first.add_component<Recorder>(journal, "beside");
        create("second").add_component<Recorder>(journal, "after");
        // Start comes once, while Update and LateUpdate come in both frames, hence the counts of 1
        // and 2 below.
        step(2);
        player().set_focus(false);
        EXPECT_EQ(count("after.Start"), 1);
        EXPECT_EQ(count("after.Update"), 2);
        EXPECT_EQ(count("after.LateUpdate"), 2);
        EXPECT_EQ(count("after.Focus(false)"), 1);
        // Brings on OnDisable and OnDestroy, so the counts of those calls and the check of the log
        // have to come after it.
        player_.reset();
        for (const char* label : {"beside", "after"}) {
            SCOPED_TRACE(label);
            for (const char* call : {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}) {
                EXPECT_EQ(count(std::string(label) + "." + call), 1) << call;
            }
        }
        // Looks for one matching line among others, since a call that throws in both frames may be
        // logged more than once.
        EXPECT_THAT(log_.texts(engine::LogLevel::Error), Contains(c.logged));
    }
}

TEST_F(FailingCallsTest, AnEventHandlerOrTaskThatThrowsIsLoggedAndTheRestRun) {
    engine::Event<int> event;
    std::vector<int> seen;
    // Both connections are kept in variables because a subscription ends when its Connection is
    // destroyed. The throwing handler is connected first, so 7 reaches the second one only if
    // invoke goes on after the error.
    const auto first = event.connect([](int) { throw std::runtime_error("cannot save"); });
    const auto second = event.connect([&](int value) { seen.push_back(value); });
    event.invoke(7);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "An event handler stopped by an error: cannot save"));

    bool later = false;
    // An int is not a std::exception and carries no message, so the log falls back to "an unknown
    // error". The task posted next shows that the queue goes on.
    player().main_thread_queue()->post([] { throw 42; });
    player().main_thread_queue()->post([&] { later = true; });
    // Posted tasks wait for a frame; this single step has to get through both.
    step();
    EXPECT_TRUE(later);
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error, "A main-thread task stopped by an error: an unknown error"));
}

}  // namespace
