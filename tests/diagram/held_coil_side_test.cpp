// A question before each coil side: an observer holds the program as each
// side is told ahead (Console::windowHold), as the page does while the
// student answers. The program stops before anything of the side is drawn,
// at any pace (a delay skipped as one of 0 is), stays held through a pause,
// the key that ends the pause and the Pause key, reads no key meanwhile,
// and draws the same picture as a run without questions.
#include <gtest/gtest.h>

#include <string>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "diagram/traced_step.h"

namespace schemes {
namespace {

// Holds at every coil side and lets go after the program has waited in the
// hold three times, pressing Pause, the key that ends the pause and Pause
// again on the way.
class Questioner : public TraceObserver, public HeadlessObserver {
 public:
  explicit Questioner(Console& console) : console_(console) {}

  void coilSideAhead(const TracedStep& side) override {
    EXPECT_FALSE(asking_) << "a question left open at step " << side.overallStep;
    asking_ = true;
    waits_ = 0;
    screenAsked_ = console_.screenImage();
    console_.windowHold(true);
  }

  void stepDrawn(const TracedStep& step) override {
    if (step.kind != SegmentKind::kCoilSide) return;
    EXPECT_FALSE(asking_) << "step " << step.overallStep << " drawn while held";
    EXPECT_EQ(answered_, ++sidesDrawn_) << "step " << step.overallStep << " drawn unasked";
  }

  // The program sleeps in the console's event hook while it is held.
  void programSleeps(int) override {
    if (!asking_) return;
    ++waits_;
    EXPECT_TRUE(console_.held());
    EXPECT_TRUE(console_.screenImage() == screenAsked_) << "drawn during the question";
    if (waits_ > 1) {
      EXPECT_FALSE(console_.keyBuffer().empty()) << "a key read during the question";
    }
    if (waits_ == 1) {
      // A key typed during the question: it waits unread, and is taken
      // back before the answer (the page keeps such keys for its form).
      console_.windowKeyPressed(Key{'x', 0});
      console_.windowPausePressed();
    }
    if (waits_ == 2) {
      EXPECT_TRUE(console_.windowKeyEndsPause());
    }
    if (waits_ == 3) {
      console_.windowPausePressed();
      console_.windowPausePressed();
      EXPECT_FALSE(console_.paused());
    }
    if (waits_ == 4) {
      EXPECT_TRUE(console_.keyBuffer().pop().has_value());
      asking_ = false;
      ++answered_;
      console_.windowHold(false);
    }
  }

  int answered() const { return answered_; }

 private:
  Console& console_;
  bool asking_ = false;
  int waits_ = 0;
  int answered_ = 0;
  int sidesDrawn_ = 0;
  ScreenImage screenAsked_{};
};

struct Pace {
  const char* name;
  std::string speedKeys;
  bool delaysSkipped;
};

TEST(HeldCoilSide, EverySideWaitsForItsAnswerAtAnyPace) {
  const std::string keys = valueKeys({"24", "2", "5"});
  HeadlessRun plain(keys + "+++");
  plain.run();
  for (const Pace& pace : {Pace{"a pause of 1 s", "", false}, Pace{"faster", "+++", false},
                           Pace{"no pause", "+++", true}}) {
    SCOPED_TRACE(pace.name);
    HeadlessRun run(keys + pace.speedKeys);
    Questioner questioner(run.console());
    run.observeTracing(questioner);
    run.observe(questioner);
    run.console().setDelaysSkipped(pace.delaysSkipped);
    run.run();
    EXPECT_EQ(questioner.answered(), 24);
    EXPECT_FALSE(run.console().held());
    // The speed keys were read at the first three steps all the same, and
    // the picture is a plain run's.
    EXPECT_TRUE(run.console().screenImage() == plain.console().screenImage());
  }
}

// A closed window ends a held program, as it ends a paused one.
TEST(HeldCoilSide, ClosingTheWindowEndsAHeldRun) {
  HeadlessRun run(valueKeys({"24", "2", "5"}));
  struct CloseAtFirstSide : TraceObserver, HeadlessObserver {
    explicit CloseAtFirstSide(Console& c) : console(c) {}
    void coilSideAhead(const TracedStep&) override { console.windowHold(true); }
    void stepDrawn(const TracedStep&) override { ++drawn; }
    void programSleeps(int) override {
      if (console.held()) console.windowClosed();
    }
    Console& console;
    int drawn = 0;
  } closer(run.console());
  run.observeTracing(closer);
  run.observe(closer);
  run.run();
  EXPECT_TRUE(run.console().ended());
  EXPECT_EQ(closer.drawn, 0);
}

}  // namespace
}  // namespace schemes
