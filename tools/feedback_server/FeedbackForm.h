#pragma once
// The two forms the game posts, checked field by field.
#include <optional>
#include <string>

struct FeedbackEntry {
    std::string path;                    ///< "/app/addComment.php" or "/app/delAccount.php"
    std::string packge;                  ///< application identifier
    std::optional<std::string> comment;  ///< only on the comment path
    std::string body;                    ///< the body exactly as received
    std::string key;                     ///< the request's Idempotency-Key; "" when it had none
};

/// The entry for a form-encoded body posted to `path`, or nothing when the form is invalid:
/// "packge" exactly once, "comment" exactly once on the comment path and never on the
/// deletion path, no other field.
std::optional<FeedbackEntry> parseFeedback(const std::string& path, const std::string& body);

/// An Idempotency-Key the server takes: 1 to 255 visible ASCII characters.
bool validIdempotencyKey(const std::string& key);

inline constexpr const char* kCommentPath = "/app/addComment.php";
inline constexpr const char* kDelAccountPath = "/app/delAccount.php";
