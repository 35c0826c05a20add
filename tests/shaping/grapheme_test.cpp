// Grapheme cluster boundaries against Unicode's own test file for the version
// of the generated table (GraphemeBreakTest.txt of Debian's unicode-data),
// every line of it.
#include "shaping/grapheme_break.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line of the test file: the text and, at each UTF-16 offset, whether a
// grapheme cluster starts there ("÷" before a code point) or not ("×").
struct sBreakCase {
    std::u16string text;
    std::vector<bool> boundaries;
};

bool ParseLine(const std::string& line, sBreakCase* out)
{
    const std::string rule = line.substr(0, line.find('#'));
    std::istringstream in(rule);
    sBreakCase c;
    for (std::string token; in >> token;) {
        if (token == "\xC3\xB7" || token == "\xC3\x97") { // ÷ and × in UTF-8
            c.boundaries.push_back(token == "\xC3\xB7");
            continue;
        }
        const unsigned long cp = std::strtoul(token.c_str(), nullptr, 16);
        if (cp >= 0x10000) {
            c.text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            c.text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            c.boundaries.push_back(false); // between the halves of the pair
        } else {
            c.text.push_back(static_cast<char16_t>(cp));
        }
    }
    if (c.text.empty() || c.boundaries.size() != c.text.size() + 1)
        return false;
    *out = std::move(c);
    return true;
}

std::string Marks(const std::vector<bool>& boundaries)
{
    std::string s;
    for (const bool b : boundaries)
        s += b ? '|' : '.';
    return s;
}

} // namespace

TEST(Graphemes, EveryLineOfUnicodesBreakTestSplitsAsItSays)
{
    std::ifstream file(RW_UNICODE_DATA "/auxiliary/GraphemeBreakTest.txt");
    ASSERT_TRUE(file) << "GraphemeBreakTest.txt not found under " RW_UNICODE_DATA
                         " (the unicode-data package: scripts/setup.sh)";
    int lines = 0;
    std::vector<std::string> wrong;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        sBreakCase c;
        ASSERT_TRUE(ParseLine(line, &c)) << line;
        ++lines;
        const std::vector<bool> got = GraphemeBoundaries(c.text.data(), c.text.size());
        if (got != c.boundaries)
            wrong.push_back(line + "\n    got " + Marks(got) + ", wanted " + Marks(c.boundaries));
    }
    EXPECT_GT(lines, 500);
    std::string first;
    for (std::size_t k = 0; k < wrong.size() && k < 10; ++k)
        first += wrong[k] + "\n";
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << lines << " lines split otherwise, the first:\n" << first;
}
