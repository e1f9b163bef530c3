#pragma once

#include <QRect>

#include "session/view_steps.h"

namespace karvel {

// The design size in per cent, the session's first zoom step.
inline constexpr int kDesignZoom = 100;
static_assert(kSessionZoomSteps.front() == kDesignZoom);

// A design length at a zoom, rounded to the nearest pixel.
int Zoomed(int length, int percent);
// A design rectangle at a zoom. Its edges are scaled, not its size, so controls that meet or
// line up in the design meet and line up at every step.
QRect Zoomed(const QRect& design, int percent);

}  // namespace karvel

#include <QProxyStyle>

namespace karvel {

// The application's style with the sizes of scroll bars, tool bars, menus and their pictures
// scaled, for the controls a zoom does not reach through their geometry and font.
class TZoomStyle : public QProxyStyle {
  Q_OBJECT

public:
  explicit TZoomStyle(int percent);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

private:
  int percent_;
};

}  // namespace karvel
