/*
 * Decodes byte strings to code points one at a time and compares them with the expected text, for
 * valid sequences of one to four bytes and for malformed input.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: NextCodepoint must advance i, even on a bad byte, or this
    // never ends.
    for (std::size_t i = 0; i < text.size();) out.push_back(NextCodepoint(text, i));
    return out;
}

TEST(Utf8Test, DecodesWellFormedAndReplacesMalformed) {
    const char32_t bad = kReplacementCharacter;
    struct Case {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Ab 1", U"Ab 1"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8F\x81", U"\U0001F3C1"},
        {"\xE2\x82", {bad, bad}},           // truncated
        {"\xC0\xAF", {bad, bad}},           // overlong '/'
        {"\x80z", {bad, U'z'}},             // stray continuation
        {"\xED\xA0\x80", {bad, bad, bad}},  // surrogate half
        {"\xC3(", {bad, U'('}},
    };
    // In the malformed cases one replacement stands for one bad byte, so the z and the bracket
    // after a bad byte survive.
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace Engine
