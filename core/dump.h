#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core {

// The labels of the two primes in a dump written by `openssl rsa -text`.
inline constexpr const char *prime1Label = "prime1:";
inline constexpr const char *prime2Label = "prime2:";

// A dump as its lines, read once for every question asked of it.
struct Dump
{
    std::vector<std::string> lines;
};

// The dump at dumpPath, its lines read as LineReader reads them. Throws FileError like LineReader.
Dump readDump(const std::string &dumpPath);

// The dump at dumpPath when openssl wrote it whole: both primes with their numbers, and as its last
// line the END line of the key block that `openssl rsa -text -out` writes after the text.
// nullopt otherwise, and when it cannot be read: openssl exits with 0 even when the disk fills up
// under it, leaving the dump empty or cut short.
std::optional<Dump> readWholeDump(const std::string &dumpPath);

// The hexadecimal digits of a number collected from a dump: the text trimmed of control
// characters and blanks, without the leading "00" sign byte, without blanks and colons.
std::string cleanHex(const std::string &collected);

// The lines of the number under label (e.g. "prime1:"), trimmed and joined, for cleanHex: every
// line of colon-separated hex bytes that follows the first line equal to label; empty when no
// such line follows, nullopt when no line equals label.
std::optional<std::string> primeLines(const Dump &dump, const std::string &label);

} // namespace core
