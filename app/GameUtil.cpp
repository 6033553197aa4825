#include "app/GameUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;

std::string changeIntToString(int value) { return std::to_string(value); }

int64_t DateUtils::currentMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string DateUtils::dateText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buf;
}
