#pragma once

#include <algorithm>
#include <array>

namespace karvel {

// The zoom steps in per cent; the first is the design size.
inline constexpr std::array kSessionZoomSteps{100, 125, 150, 175, 200};

// Index of a step in kSessionZoomSteps, or -1.
constexpr int ZoomStepIndex(int percent) {
  const auto* step = std::find(kSessionZoomSteps.begin(), kSessionZoomSteps.end(), percent);
  return step == kSessionZoomSteps.end() ? -1 : static_cast<int>(step - kSessionZoomSteps.begin());
}

// Execute's speed in steps per second: 0 is full speed (the whole run at once), up to
// kMaxSpeed animate it. The presets are the ones a menu offers.
inline constexpr int kMaxSpeed = 1000;
inline constexpr std::array kSpeedPresets{0, 1, 5, 20, 100, kMaxSpeed};

}  // namespace karvel
