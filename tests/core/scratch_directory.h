#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A fresh directory under the system's temporary directory, removed with its contents.
// Tests run in parallel processes, so each gets a random name of its own.
class ScratchDirectory
{
public:
    ScratchDirectory()
    {
        std::random_device random;
        do {
            m_path = std::filesystem::temp_directory_path() /
                     ("vintrelo_core_" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }

    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    std::string path(const std::string &name) const { return (m_path / name).string(); }

    // Writes content byte for byte and returns the file's path.
    std::string write(const std::string &name, const std::string &content) const
    {
        const std::string filePath = path(name);
        std::ofstream(filePath, std::ios::binary) << content;
        return filePath;
    }

private:
    std::filesystem::path m_path;
};
