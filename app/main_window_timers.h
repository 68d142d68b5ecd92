// The main window's own timers: the 10 ms main timer that drives script timers and the
// return of sleeping pump calls, and the interruptibility refresh timer.
#pragma once

namespace tdw::app {

inline constexpr unsigned kMainTimerId = 9;
inline constexpr unsigned kMainTimerPeriod = 10;
inline constexpr unsigned kInterruptibilityTimerId = 14;
inline constexpr unsigned kInterruptibilityTimerPeriod = 82800000;  // 23 hours

void StartInterruptibilityTimer();

}  // namespace tdw::app
