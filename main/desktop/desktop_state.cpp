#include "main/desktop/desktop_state.h"

namespace tavrin {

DesktopState::DesktopState()
    : makeUsageCounters([] { return std::make_unique<controls::ProcUsageCounters>(); }),
      memoryStatus([] { return media::SystemMeter().memoryStatus(); })
{
}

DesktopState::~DesktopState() = default;

} // namespace tavrin
