#pragma once
// The persistent settings keys and their defaults at the read sites.
namespace prefs {
inline constexpr const char* savedItemNo = "savedItemNo";                 // int, default 1
inline constexpr const char* pageNoGame305 = "pageNo_game305";            // int, default 1
inline constexpr const char* pageNoGame582 = "pageNo_game582";            // int, default 1
inline constexpr const char* finishGateIdGame663 = "finishGateId_game663";  // int, default 0
inline constexpr const char* finishGateIdGame516 = "finishGateId_game516";  // int, default 0
inline constexpr const char* userLifeGame516 = "userLife_game516";        // int, default 5
inline constexpr const char* userMaxScoreGame516 = "userMaxSocre_game516";  // int, default 0
inline constexpr const char* qidStringGame516 = "game516_qidString";      // string, default ""
inline constexpr const char* appUseTimeNew = "appUseTime_new";            // int, default 0
}  // namespace prefs
