// The video drivers tried for the window when the user names none.
#include "console/sdl/video_drivers.h"

#include <gtest/gtest.h>

namespace schemes {
namespace {

// SDL 2.26's own list, in its order.
const std::vector<std::string> kSdlDrivers{"x11",       "wayland", "KMSDRM",
                                           "offscreen", "dummy",   "evdev"};

TEST(VideoDrivers, OnlyThoseThatShowAWindowInSdlsOrder) {
  EXPECT_EQ(driversToTry(kSdlDrivers, false), "x11,KMSDRM");
  EXPECT_EQ(driversToTry(kSdlDrivers, true), "x11,wayland,KMSDRM");
  EXPECT_EQ(driversToTry({"offscreen", "dummy", "evdev"}, true), "");
  EXPECT_EQ(driversToTry({}, true), "");
}

}  // namespace
}  // namespace schemes
