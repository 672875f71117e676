#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Md5 {
public:
    // RFC 1321 digest of the bytes as 32 lower-case hexadecimal digits.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace Engine
