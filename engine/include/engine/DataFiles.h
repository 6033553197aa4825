#pragma once
// How the SQLite files of the data folder (the settings, the outbox) keep their write-ahead
// log: the backend's storage says which (Backend::dataFileLog).

namespace engine {

enum class DataFileLog {
    /// The desktop: the log grows as SQLite likes, and its header is synced while the file
    /// opens rather than in the frame of the first write.
    Grows,
    /// The page copies each changed file whole into its storage journal in the frame that wrote
    /// it: the log earlier visits left is folded in at open, and a long visit's is cut back.
    KeptSmall,
};

}  // namespace engine
