#include "core/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace core {

namespace {

std::string describe(int errorNumber)
{
    // ENOTDIR: a component of the path is a file, so the file cannot exist either.
    if (errorNumber == ENOENT || errorNumber == ENOTDIR)
        return "File not found";
    return std::strerror(errorNumber);
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

int closeFile(std::FILE *file)
{
    return std::fclose(file);
}

FileHandle openForReading(const std::string &path)
{
    // The system would open such a name cut at the NUL, which names another file.
    if (path.find('\0') != std::string::npos)
        throw FileError(ENOENT);
    errno = 0;
    FileHandle file(std::fopen(path.c_str(), "rb"), closeFile);
    if (!file)
        throw FileError(errno);
    // The callers keep their own buffer; a second one in stdio would only copy twice.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file;
}

// Reads up to size bytes; fewer only at the end of the file. A directory opens on POSIX
// systems and fails here with EISDIR.
std::size_t readSome(std::FILE *file, char *data, std::size_t size)
{
    errno = 0;
    const std::size_t count = std::fread(data, 1, size, file);
    if (count < size && std::ferror(file)) {
        // C leaves errno to the implementation; report a plain I/O error when it is silent.
        throw FileError(errno != 0 ? errno : EIO);
    }
    return count;
}

} // namespace

FileError::FileError(int errorNumber) : std::runtime_error(describe(errorNumber)) {}

LineReader::LineReader(const std::string &path) : m_file(openForReading(path)), m_buffer(64 * 1024)
{
    // Reading ahead makes atEnd() exact and lets a directory fail here rather than later.
    refill();
}

bool LineReader::atEnd() const
{
    return m_position == m_length;
}

std::string LineReader::readLine(std::size_t maxLength)
{
    std::string line;
    while (!atEnd()) {
        const char *begin = m_buffer.data() + m_position;
        const char *end = m_buffer.data() + m_length;
        const char *lineFeed = std::find(begin, end, '\n');
        // Copied whole, then stripped of the CRs, which most lines do not have.
        const std::size_t start = line.size();
        line.append(begin, lineFeed);
        line.erase(std::remove(line.begin() + start, line.end(), '\r'), line.end());
        if (line.size() > maxLength) {
            line.resize(maxLength);
            return line;
        }
        if (lineFeed != end) {
            m_position = static_cast<std::size_t>(lineFeed - m_buffer.data()) + 1;
            if (atEnd())
                refill();
            return line;
        }
        refill();
    }
    return line;
}

void LineReader::refill()
{
    m_position = 0;
    m_length = readSome(m_file.get(), m_buffer.data(), m_buffer.size());
}

bool firstLineEquals(const std::string &path, const std::string &expected)
{
    // One character more than expected tells a longer line from an equal one.
    return LineReader(path).readLine(expected.size() + 1) == expected;
}

std::vector<std::string> readLines(const std::string &path)
{
    LineReader reader(path);
    std::vector<std::string> lines;
    while (!reader.atEnd())
        lines.push_back(reader.readLine());
    return lines;
}

} // namespace core
