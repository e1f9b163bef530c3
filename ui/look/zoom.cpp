#include "ui/look/zoom.h"

namespace karvel {

int Zoomed(int length, int percent) {
  // Design lengths are never negative; half a pixel rounds up.
  return (length * percent + kDesignZoom / 2) / kDesignZoom;
}

QRect Zoomed(const QRect& design, int percent) {
  const int left = Zoomed(design.left(), percent);
  const int top = Zoomed(design.top(), percent);
  return {left, top, Zoomed(design.left() + design.width(), percent) - left,
          Zoomed(design.top() + design.height(), percent) - top};
}

}  // namespace karvel

namespace karvel {

TZoomStyle::TZoomStyle(int percent) : percent_(percent) {}

int TZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
  const int design = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_ToolBarSeparatorExtent:
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
    case PM_ToolBarFrameWidth:
    case PM_ToolBarIconSize:
    case PM_ToolBarExtensionExtent:
    case PM_ButtonMargin:
    case PM_MenuButtonIndicator:
    case PM_SmallIconSize:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return Zoomed(design, percent_);
    default: return design;
  }
}

}  // namespace karvel
