#pragma once

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <system_error>

namespace engine::test {

/// A fresh folder under the system's temp folder, removed with everything in it when this goes.
class TempDir {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() /
                fmt::format("happyteeth-test-{}-{:08x}", getpid(), std::random_device{}())) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
