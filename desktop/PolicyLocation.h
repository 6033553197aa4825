#pragma once
// Where the privacy-policy and terms-of-use pages are when no --policy-url names their base:
// the copy the program ships, opened as local files.
#include <string>

/// The installed pages, "../share/playroom/policy" from the directory of `executable`, when
/// they are there; otherwise `buildPages`, the build's copy.
std::string locatePolicyPages(const std::string& executable, const std::string& buildPages);

/// The file: URL of an absolute path, each byte outside letters, digits and "-._~/" escaped.
std::string fileUrl(const std::string& path);

/// The file: URL of locatePolicyPages for the running program (found through /proc/self/exe).
std::string defaultPolicyUrl();
