#pragma once
// The received requests, one row each, in an SQLite file.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FeedbackForm.h"

struct sqlite3;

class FeedbackStore {
public:
    /// Opens or creates the file and its table; throws std::runtime_error if it cannot.
    explicit FeedbackStore(const std::string& path);
    ~FeedbackStore();
    FeedbackStore(const FeedbackStore&) = delete;
    FeedbackStore& operator=(const FeedbackStore&) = delete;

    enum class Added { stored, repeat, failed };
    /// Appends one row (values bound as statement parameters); a repeat when a row with the
    /// entry's non-empty key is there already (nothing is written).
    Added add(const FeedbackEntry& entry);
    /// Every row, oldest first.
    std::vector<FeedbackEntry> all();

private:
    std::mutex mutex_;  // the server answers on several threads
    sqlite3* db_ = nullptr;
};
