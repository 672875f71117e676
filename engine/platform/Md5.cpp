#include "engine/platform/Md5.h"

#include <md5.h>

namespace Engine {

std::string Md5::HexDigest(std::string_view bytes) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(MD5_DIGEST_LENGTH * 2);
    for (std::uint8_t byte : digest) {
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0f];
    }
    return text;
}

}  // namespace Engine
