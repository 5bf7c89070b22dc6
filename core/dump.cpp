#include "core/dump.h"

#include "core/text_file.h"

#include <algorithm>

namespace core {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// The line without the blanks and tabs around it.
std::string trimmedLine(const std::string &line)
{
    const auto first = std::find_if_not(line.begin(), line.end(), isBlankOrTab);
    const auto last = std::find_if_not(line.rbegin(), line.rend(), isBlankOrTab).base();
    return first < last ? std::string(first, last) : std::string();
}

// "c5:1a:3f" or "c5:1a:3f:": one or more bytes of two hex digits joined by ':', perhaps
// with one ':' after the last.
bool isHexBytes(const std::string &text)
{
    std::string::size_type position = 0;
    while (position + 1 < text.size() && isHexDigit(text[position]) &&
           isHexDigit(text[position + 1])) {
        position += 2;
        if (position == text.size())
            return true;
        if (text[position] != ':')
            return false;
        ++position;
        if (position == text.size())
            return true;
    }
    return false;
}

// The key block comes after the text, so its END line is the last thing written.
bool endsWithKeyBlock(const Dump &dump)
{
    static const std::string endPrefix = "-----END ";
    return !dump.lines.empty() && dump.lines.back().compare(0, endPrefix.size(), endPrefix) == 0;
}

} // namespace

std::string cleanHex(const std::string &collected)
{
    // Bytes of UTF-8 text are above 127 and must not count as control characters.
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto first = std::find_if_not(collected.begin(), collected.end(), isControlOrBlank);
    const auto last =
        std::find_if_not(collected.rbegin(), collected.rend(), isControlOrBlank).base();
    std::string hex = first < last ? std::string(first, last) : std::string();

    // openssl writes a 00 byte before a number whose top bit is set, so that it reads as
    // positive; it is no digit of the prime.
    if (hex.compare(0, 2, "00") == 0)
        hex.erase(0, 2);
    hex.erase(std::remove_if(hex.begin(), hex.end(), [](char c) { return c == ' ' || c == ':'; }),
              hex.end());
    return hex;
}

std::optional<std::string> primeLines(const Dump &dump, const std::string &label)
{
    const auto end = dump.lines.end();
    auto line = std::find(dump.lines.begin(), end, label);
    if (line == end)
        return std::nullopt;

    // The number runs over as many lines as its size needs, up to the next label.
    std::string collected;
    for (++line; line != end; ++line) {
        const std::string bytes = trimmedLine(*line);
        if (!isHexBytes(bytes))
            break;
        collected += bytes;
    }
    return collected;
}

Dump readDump(const std::string &dumpPath)
{
    return {readLines(dumpPath)};
}

std::optional<Dump> readWholeDump(const std::string &dumpPath)
{
    Dump dump;
    try {
        dump = readDump(dumpPath);
    } catch (const FileError &) {
        return std::nullopt;
    }
    const auto holdsNumber = [&dump](const char *label) {
        const std::optional<std::string> lines = primeLines(dump, label);
        return lines && !lines->empty();
    };
    if (!endsWithKeyBlock(dump) || !holdsNumber(prime1Label) || !holdsNumber(prime2Label))
        return std::nullopt;
    return dump;
}

} // namespace core
