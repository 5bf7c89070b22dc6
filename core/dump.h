#pragma once

#include <optional>
#include <string>

namespace core {

// The hexadecimal digits of a number collected from a dump: the text trimmed of control
// characters and blanks, without the leading "00" sign byte, without blanks and colons.
std::string cleanHex(const std::string &collected);

// The lines of the number under label (e.g. "prime1:") in a dump written by `openssl rsa -text`,
// trimmed and joined, for cleanHex: every line of colon-separated hex bytes that follows the
// first line equal to label; empty when no such line follows, nullopt when no line equals label.
// Throws FileError when the dump cannot be read.
std::optional<std::string> primeLines(const std::string &dumpPath, const std::string &label);

} // namespace core
