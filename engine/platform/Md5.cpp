/*
 * Hashes bytes with libcrypto's MD5 and spells the digest as hexadecimal text.
 */
#include "engine/platform/Md5.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>

#include <memory>

namespace Engine {

std::string Md5::HexDigest(std::string_view bytes) {
    // The smart pointer frees the context on both return paths.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Evaluation stops at the first failure, so a null context is never used.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        Log::Error("MD5 digest unavailable from libcrypto");
        // Keeps the promised length; the failure itself is told in the log.
        return std::string(32, '0');
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3f becomes "3f".
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0f];
    }
    return text;
}

}  // namespace Engine
