#pragma once
// A fresh writable directory per test, made current through an engine runtime, so the record
// managers open real files that disappear with the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Runtime.h"

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "util_db_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        engine::RuntimeConfig config;
        config.dataDir = dir_;
        config.assetsDir = dir_;
        runtime_ = std::make_unique<engine::Runtime>(config);
    }
    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    const std::string& dir() const { return dir_; }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(dir_ + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::string dir_;
    std::unique_ptr<engine::Runtime> runtime_;
};
