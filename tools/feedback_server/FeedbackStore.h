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

    /// Appends one row (values bound as statement parameters); false if the write failed.
    bool add(const FeedbackEntry& entry);
    /// Every row, oldest first.
    std::vector<FeedbackEntry> all();

private:
    std::mutex mutex_;  // the server answers on several threads
    sqlite3* db_ = nullptr;
};
