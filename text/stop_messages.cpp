#include "text/stop_messages.h"

#include "text/bilingual.h"
#include "text/hex.h"
#include "text/placement.h"

namespace karvel {

std::string StopMessage(const TStopHit& stop, bool english) {
  static const TBilingual kBreakpoint("Stopped at breakpoint ", "Остановка в точке останова ");
  static const TBilingual kCell("Cell ", "Ячейка ");
  static const TBilingual kWrittenBy(" written by ", " записана командой ");
  static const TBilingual kTarget("Reached the cursor at ", "Достигнут курсор в ");
  switch (stop.Reason) {
    case TStopReason::Breakpoint: return kBreakpoint(english) + PositionText(stop.At);
    case TStopReason::CellWritten:
      return kCell(english) + AddressText(stop.WrittenCell) + kWrittenBy(english) +
             PositionText(stop.At);
    case TStopReason::TargetReached: return kTarget(english) + PositionText(stop.At);
    case TStopReason::None: break;
  }
  return {};
}

}  // namespace karvel
