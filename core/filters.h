#pragma once

#include <stdexcept>
#include <string>

namespace core {

// Text that is not a whole number of type int; what() quotes it.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const std::string &text);
};

// Whether the key may be typed into a file name: backspace, the ASCII letters, digits and
// the punctuation safe in file names (no blank, quote, apostrophe or * / : < > ? \ |), and a
// fixed choice of Latin-1 letters and signs.
bool inFileNameSet(char16_t code);

// Whether the key may be typed into a number: backspace or a decimal digit.
bool isNumberKey(char16_t code);

// An optional '-' or '+' followed by decimal digits, within the range of int.
// Throws ConversionError otherwise.
int toInteger(const std::string &text);

// The plain decimal form of the number in text, left empty for zero and for empty text.
// Throws ConversionError when text is neither empty nor a number.
std::string normalizedNumberText(const std::string &text);

} // namespace core
