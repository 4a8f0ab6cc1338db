#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A real folder that the test writes its files into and that is removed afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder() { EXPECT_TRUE(folder_.isValid()); }

    std::filesystem::path path(std::string_view name) const {
        return std::filesystem::path(folder_.path().toStdString()) / name;
    }

    std::filesystem::path write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path file = path(name);
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The names in the folder, to see that no temporary file was left behind.
    std::size_t entryCount() const {
        const auto root = std::filesystem::path(folder_.path().toStdString());
        return std::size_t(std::distance(std::filesystem::directory_iterator(root),
                                         std::filesystem::directory_iterator()));
    }

  private:
    QTemporaryDir folder_;
};
