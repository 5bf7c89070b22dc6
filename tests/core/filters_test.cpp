#include "core/filters.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The file-name set spelled out character by character.
const std::u16string fileNameCharacters =
    u"\b!#$%&()+,-.0123456789;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{}~"
    u"\u0080¡¨ª¬´·º¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜàáâãäåæçèéêëìíîïðñòóôõö÷øùúûü";

TEST(InFileNameSet, EveryCodeAgainstTheListing)
{
    ASSERT_EQ(fileNameCharacters.size(), 152u);
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const char16_t key = static_cast<char16_t>(code);
        EXPECT_EQ(core::inFileNameSet(key), fileNameCharacters.find(key) != std::u16string::npos)
            << "code " << static_cast<unsigned>(code);
    }
}

TEST(InFileNameSet, Landmarks)
{
    const struct
    {
        char16_t code;
        bool accepted;
    } cases[] = {
        {u' ', false}, {u'\'', false}, {u'"', false},   {u'*', false}, {u'/', false},
        {u':', false}, {u'<', false},  {u'>', false},   {u'?', false}, {u'\\', false},
        {u'|', false}, {0, false},     {13, false},     {127, false},  {u'á', true},
        {u'ñ', true},  {u'ç', true},   {u'Ñ', true},    {u'€', false}, {128, true},
        {u'×', true},  {u'÷', true},   {221, false},    {222, false},  {223, false},
        {253, false},  {254, false},   {255, false},    {256, false},  {288, false},
        {u'a', true},  {8, true},      {0xFF08, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::inFileNameSet(c.code), c.accepted) << static_cast<unsigned>(c.code);
}

TEST(IsNumberKey, BackspaceAndDigitsOnly)
{
    const struct
    {
        char16_t code;
        bool accepted;
    } cases[] = {
        {8, true},      {u'0', true},   {u'5', true},  {u'9', true},   {u'/', false},
        {u':', false},  {u'-', false},  {u'+', false}, {u' ', false},  {0, false},
        {0x108, false}, {0x138, false}, {u'٣', false}, {u'０', false}, {u'a', false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::isNumberKey(c.code), c.accepted) << static_cast<unsigned>(c.code);
}

TEST(ToInteger, WholeNumbersOfInt)
{
    const struct
    {
        std::string text;
        int value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"007", 7},
        {"00000000000000000000012", 12},
        {"2147483647", INT_MAX},
        {"+2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::toInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(ToInteger, RefusesWhatIsNotAnInt)
{
    for (const std::string text :
         {"", "-", "+", " 1", "1 ", "\t1", "12a", "a12", "--1", "+-1", "1-", "0x10", "1.5", "1e3",
          "1,000", "١٢", "2147483648", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE('"' + text + '"');
        try {
            core::toInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const core::ConversionError &error) {
            EXPECT_EQ(error.what(), "'" + text + "' no es un valor entero válido");
        }
    }
}

TEST(NormalizedNumberText, PlainDecimalsAndZeroAsEmpty)
{
    const struct
    {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"0", ""},
        {"000", ""},
        {"-0", ""},
        {"+0", ""},
        {"07", "7"},
        {"-05", "-5"},
        {"+5", "5"},
        {"42", "42"},
        {"1024", "1024"},
        {"-2147483648", "-2147483648"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::normalizedNumberText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NormalizedNumberText, RefusesNonNumbers)
{
    for (const std::string text : {"12a", " ", "-", "2147483648"})
        EXPECT_THROW(core::normalizedNumberText(text), core::ConversionError) << text;
}

} // namespace
