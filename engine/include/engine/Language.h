#pragma once
// Which language the player asks for, as the name of the asset pack's folder for it.
#include <string>

namespace engine {

/// The pack folder of the language named by a locale ("zh_CN.UTF-8"), a language tag
/// ("zh-Hans-CN", "zh-TW") or a browser language: "zh-Hans", "zh-Hant", or the lower-case
/// language ("fr"). "" for English, "C", "POSIX" and an empty name: the pack's own texts.
std::string packLanguage(const std::string& localeOrTag);

/// The locale the system asks for messages in: the first non-empty of LC_ALL, LC_MESSAGES
/// and LANG; "" when none is set.
std::string systemLocale();

}  // namespace engine
