#include "engine/render/SpriteFile.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

constexpr std::size_t MaxFileBytes = 64u << 20;
constexpr int MaxSide = 8192;

uint32_t Crc32(const unsigned char* data, std::size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// stb_image skips the chunk checksums, so a flipped byte decodes to wrong pixels or none:
// every chunk must carry its checksum, from IHDR to IEND.
std::string ChunkProblem(const std::string& bytes) {
    static constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < sizeof Signature || !std::equal(std::begin(Signature), std::end(Signature), data))
        return "not a PNG image: no PNG signature";
    std::size_t at = sizeof Signature;
    bool first = true;
    while (true) {
        if (bytes.size() - at < 12) return "not a PNG image: cut short at byte " + std::to_string(at);
        const uint32_t length = BigEndian(data + at);
        const std::string type(bytes, at + 4, 4);
        if (length > bytes.size() - at - 12)
            return "not a PNG image: chunk " + type + " at byte " + std::to_string(at) + " runs past the end";
        if (first && type != "IHDR") return "not a PNG image: the first chunk is not IHDR";
        if (Crc32(data + at + 4, length + 4) != BigEndian(data + at + 8 + length))
            return "not a PNG image: the checksum of chunk " + type + " at byte " + std::to_string(at) + " is wrong";
        at += 12 + length;
        first = false;
        if (type == "IEND") return "";
    }
}

}  // namespace

std::string SpriteFileProblem(const std::filesystem::path& file) {
    std::error_code error;
    if (const auto length = std::filesystem::file_size(file, error); !error && length > MaxFileBytes)
        return "larger than " + std::to_string(MaxFileBytes >> 20) + " MiB";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (std::string problem = ChunkProblem(bytes); !problem.empty()) return problem;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels))
        return std::string("not a PNG image: ") + stbi_failure_reason();
    if (width > MaxSide || height > MaxSide)
        return std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " + std::to_string(MaxSide) +
               " a side";
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) return std::string("not a PNG image: ") + stbi_failure_reason();
    stbi_image_free(pixels);
    return "";
}

}  // namespace Engine
