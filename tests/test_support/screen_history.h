// The screens a headless run showed, each with the time it stood, for
// comparing an animation of the run with the run itself.
#pragma once

#include <memory>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"

namespace schemes {

struct ShownScreen {
  double start = 0.0;  // milliseconds of animation time
  double end = 0.0;
  std::shared_ptr<const ScreenImage> image;
  Palette palette{};
};

// Animation time is the program's own time divided by `speed`, plus
// `typingMilliseconds` for each key typed into a number entry. A screen is
// shown while time passes; one that stood for no time is not recorded.
class ScreenHistory : public HeadlessObserver {
 public:
  ScreenHistory(const Console& console, int speed, int typingMilliseconds);

  void programSleeps(int milliseconds) override;
  void entryKeyTyped() override;
  // The run has ended: its last screen stays for the hold (and is recorded
  // even when it stood for no time before).
  void ended(double holdMilliseconds);

  const std::vector<ShownScreen>& screens() const { return screens_; }
  // When the run ended (after the hold, once ended), in animation time.
  double end() const { return now_; }

 private:
  void shownFor(double milliseconds, bool evenForNoTime = false);

  const Console& console_;
  int speed_;
  int typingMilliseconds_;
  double now_ = 0.0;
  std::vector<ShownScreen> screens_;
};

}  // namespace schemes
