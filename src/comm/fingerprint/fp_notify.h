#pragma once

#include "base/progress.h"

// The codes with which the fingerprint provider tells its progress window what happens.
namespace zt {

inline constexpr int kNotifyProgress = kProgressStep;  // value: percent of a transfer
inline constexpr int kNotifyShow = kProgressBegin;
inline constexpr int kNotifyClose = kProgressEnd;
inline constexpr int kNotifyGuidance = 8192;    // value: the module's guidance code
inline constexpr int kNotifyFinding = 8193;     // searching for the keyboard
inline constexpr int kNotifySettingUp = 8194;   // setting the module up
inline constexpr int kNotifyWaiting = 8195;     // still waiting: only pumps and asks for Cancel

}  // namespace zt
