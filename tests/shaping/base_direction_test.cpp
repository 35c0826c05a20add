// The base direction of a text: the first strong character outside isolates.
#include "base/utf16.h"
#include "shaping/base_direction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BaseDirection, FirstStrongCharacterOutsideIsolatesDecides)
{
    const struct {
        const wchar_t* text;
        bool rtl;
    } cases[] = {
        {L"", false},
        {L"123 ...", false},                             // no strong character
        {L"abc \u05E9\u05DC\u05D5\u05DD", false},        // L first
        {L"\u05E9\u05DC\u05D5\u05DD abc", true},         // R first
        {L"123 \u0633\u0644\u0627\u0645", true},         // AL after weak digits
        {L"\u2067\u05E9\u05DC\u2069 abc", false},        // an isolate is passed over
        {L"\u2066abc\u2069 \u05E9", true},               // ... whatever its content
        {L"\u2067\u2066x\u2069\u05E9\u2069 abc", false}, // nested isolates
        {L"\U00010900 abc", true},                       // Phoenician, beyond the BMP
        {L"\U0001F600 \U0001D538", false},               // an emoji is neutral, a math letter L
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rtl, BaseDirectionIsRtl(c.text, std::wcslen(c.text)))
            << testing::PrintToString(std::wstring(c.text));
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::u16string in = u"a\xD800"
                              u"b\xDC00\xD83D\xDE00\xDBFF";
    const std::u16string out = ReplaceUnpairedSurrogates(in.data(), in.size());
    EXPECT_EQ(u"a\uFFFD"
              u"b\uFFFD\xD83D\xDE00\uFFFD",
              out);

    std::size_t units = 0;
    EXPECT_EQ(char32_t(0x1F600), CodePointAt(out.data(), out.size(), 4, &units));
    EXPECT_EQ(2u, units);
    EXPECT_EQ(char32_t('b'), CodePointAt(out.data(), out.size(), 2, &units));
    EXPECT_EQ(1u, units);
}

} // namespace
