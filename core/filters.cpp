#include "core/filters.h"

#include <array>
#include <limits>

namespace core {

namespace {

struct CodeRange
{
    char16_t first;
    char16_t last;
};

constexpr CodeRange fileNameRanges[] = {
    {8, 8},     {33, 33},   {35, 38},   {40, 41},   {43, 46},   {48, 57},   {59, 59},
    {61, 61},   {64, 91},   {93, 123},  {125, 126}, {128, 128}, {161, 161}, {168, 168},
    {170, 170}, {172, 172}, {180, 180}, {183, 183}, {186, 186}, {191, 220}, {224, 252},
};

constexpr std::array<bool, 256> makeFileNameTable()
{
    std::array<bool, 256> table{};
    for (const CodeRange &range : fileNameRanges) {
        for (char16_t code = range.first; code <= range.last; ++code)
            table[code] = true;
    }
    return table;
}

constexpr std::array<bool, 256> fileNameTable = makeFileNameTable();

} // namespace

ConversionError::ConversionError(const std::string &text)
    : std::runtime_error("'" + text + "' no es un valor entero válido")
{
}

bool inFileNameSet(char16_t code)
{
    return code < fileNameTable.size() && fileNameTable[code];
}

bool isNumberKey(char16_t code)
{
    return code == 8 || (code >= u'0' && code <= u'9');
}

int toInteger(const std::string &text)
{
    std::string::size_type position = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+'))
        position = 1;
    if (position == text.size())
        throw ConversionError(text);

    // One more than the largest int for negatives, so that the smallest int is accepted.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c < '0' || c > '9')
            throw ConversionError(text);
        value = value * 10 + (c - '0');
        if (value > limit)
            throw ConversionError(text);
    }
    return static_cast<int>(negative ? -value : value);
}

std::string normalizedNumberText(const std::string &text)
{
    if (text.empty())
        return text;
    const int value = toInteger(text);
    return value == 0 ? std::string() : std::to_string(value);
}

} // namespace core
