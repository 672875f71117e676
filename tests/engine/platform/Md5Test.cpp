/*
 * Checks MD5 digests against published values and confirms that input is hashed by length, not up
 * to the first NUL.
 */
#include "engine/platform/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Test, MatchesTheReferenceSuite) {
    // The lengths matter: 62 bytes leave no room for the padding in one 64-byte block, and 80
    // bytes already fill more than one.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(Engine::Md5::HexDigest(input), digest) << '"' << input << '"';
    }
}

TEST(Md5Test, HashesBytesNotCStrings) {
    // The explicit length keeps the NUL and the b; without it the string would be just "a".
    const std::string withNul("a\0b", 3);
    EXPECT_NE(Engine::Md5::HexDigest(withNul), Engine::Md5::HexDigest("a"));
    // Sixteen digest bytes, two hex digits each.
    EXPECT_EQ(Engine::Md5::HexDigest(withNul).size(), 32u);
}

}  // namespace
