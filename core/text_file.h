#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

// A file that cannot be opened or read. what() is "File not found" when the file does not
// exist, otherwise the system's wording of errorNumber (an errno value).
class FileError : public std::runtime_error
{
public:
    explicit FileError(int errorNumber);
};

// Reads a file line by line, one byte per character. A line ends at LF; a CR anywhere is
// dropped, so CR LF, LF and stray CRs all read the same. The last line needs no line end.
class LineReader
{
public:
    // Throws FileError when the file cannot be opened or read, a directory included; a path
    // holding a NUL names no file.
    explicit LineReader(const std::string &path);

    bool atEnd() const;

    // The next line without its line end; an empty line once at the end of the file.
    // A line longer than maxLength gives its first maxLength characters and leaves the reader
    // inside it; no more of it is read than the buffer already holds. Throws FileError when
    // reading fails.
    std::string readLine(std::size_t maxLength = std::string::npos);

private:
    void refill();

    std::unique_ptr<std::FILE, int (*)(std::FILE *)> m_file;
    std::vector<char> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_length = 0;
};

// Whether the first line of the file, read as LineReader reads it, is exactly expected.
// Reads one buffer of the file at most, however long its first line. Throws FileError like
// LineReader.
bool firstLineEquals(const std::string &path, const std::string &expected);

// Every line of the file, as LineReader reads them. Throws FileError like LineReader.
std::vector<std::string> readLines(const std::string &path);

} // namespace core
