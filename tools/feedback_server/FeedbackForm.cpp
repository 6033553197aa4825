/*
 * Accepts or rejects a posted form as a whole and checks the form of idempotency keys; a parsed
 * entry leaves with an empty key, which the HTTP handler fills in.
 */
#include "FeedbackForm.h"

#include <httplib.h>

std::optional<FeedbackEntry> parseFeedback(const std::string& path, const std::string& body) {
    const bool isComment = path == kCommentPath;
    if (!isComment && path != kDelAccountPath) return std::nullopt;

    httplib::Params fields;
    httplib::detail::parse_query_text(body, fields);
    for (const auto& [name, value] : fields)
        if (name != "packge" && !(isComment && name == "comment")) return std::nullopt;
    // Params is a multimap, so a field sent with two different values counts 2 and is refused.
    if (fields.count("packge") != 1) return std::nullopt;
    if (fields.count("comment") != (isComment ? 1u : 0u)) return std::nullopt;

    FeedbackEntry entry{path, fields.find("packge")->second, std::nullopt, body, ""};
    if (isComment) entry.comment = fields.find("comment")->second;
    return entry;
}

bool validIdempotencyKey(const std::string& key) {
    if (key.empty() || key.size() > 255) return false;
    for (char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}
