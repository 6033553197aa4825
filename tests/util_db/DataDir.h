#pragma once
// A fresh headless runtime per test, so the record managers open real files in its own
// writable directory, which disappears with the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"
#include "engine/RuntimeTestSupport.h"

class DataDirTest : public ::testing::Test {
protected:
    /// The writable directory, ending in "/".
    const std::string& dir() const { return runtime_.rt->files().writableDir(); }
    const std::string& assetsDir() const { return runtime_.assets; }
    void writeFile(const std::string& name, const std::string& bytes) const {
        enginetest::writeFile(dir() + name, bytes);
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(dir() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    enginetest::RuntimeFixture runtime_;
};
