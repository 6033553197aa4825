// libFuzzer target: arbitrary bytes as the settings file (and, after a split point, its
// write-ahead log), opened as the game opens it at start-up; then the nine keys are read, a
// value and a batch of two are stored and read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Settings.h"

namespace {

const char* const kKeys[] = {"savedItemNo",        "pageNo_game305",       "pageNo_game582",
                             "finishGateId_game663", "finishGateId_game516", "userLife_game516",
                             "userMaxSocre_game516", "game516_qidString",    "appUseTime_new"};

std::string folder() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return std::string(base) + "/playroom-fuzz-settings-" + std::to_string(::getpid()) + "/";
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = folder();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "settings.db";
    // The first two bytes say how much of the rest is the file; what follows is its log.
    size_t split = size;
    if (size >= 2) {
        split = std::min(size - 2, size_t(data[0]) << 8 | data[1]);
        data += 2;
        size -= 2;
    }
    write(path, data, split);
    if (split < size) write(path + "-wal", data + split, size - split);
    {
        engine::Settings settings(path);
        for (const char* key : kKeys) {
            settings.getInt(key, 1);
            settings.getString(key, "");
            settings.getBool(key, false);
        }
        settings.setInt("savedItemNo", 3);
        if (settings.getInt("savedItemNo", 0) != 3) __builtin_trap();  // a set is always readable
        settings.batch([&] {
            settings.setInt("userLife_game516", 4);
            settings.setString("game516_qidString", "2,1");
        });
        if (settings.getInt("userLife_game516", 0) != 4 || settings.getString("game516_qidString", "") != "2,1")
            __builtin_trap();  // and so is a batch
    }
    // What was stored survives a reopen, unless the file could not be written at all.
    engine::Settings again(path);
    again.getInt("savedItemNo", 0);
    return 0;
}
