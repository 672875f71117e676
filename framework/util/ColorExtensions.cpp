/*
 * Converts colours to hex text and back. Float channels become bytes first, so both ToHex forms
 * share one formatter, which leaves alpha out; parsing strips the prefixes and then reads two
 * digits per channel.
 */
#include "framework/util/ColorExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zarvik {

namespace {
std::uint8_t ToByte(float channel) {
    float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
    // std::clamp lets not-a-number through, and casting that to an integer would be undefined.
    if (std::isnan(scaled)) scaled = 0;
    // For example, 0.5 scales to 127.5 and becomes 128.
    return static_cast<std::uint8_t>(std::nearbyint(scaled));  // default rounding: halves to even
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(fmt::format("'{}' is not a hexadecimal digit", c));
}

std::uint8_t HexByte(const std::string& text, std::size_t at) {
    if (at + 2 > text.size()) throw std::out_of_range("Colour text is too short");
    return static_cast<std::uint8_t>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
}

void RemoveAll(std::string& text, std::string_view part) {
    // Each search starts from the front again, so a part formed by an erase goes too: "00xx"
    // becomes "0x", then empty.
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}
}  // namespace

std::string ColorExtensions::ToHex(const Engine::Color& color) {
    return ToHex(Color32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

std::string ColorExtensions::ToHex(const Color32& color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

Color32 ColorExtensions::ToColor(std::string_view text) {
    std::string hex(text);
    RemoveAll(hex, "0x");
    RemoveAll(hex, "#");
    Color32 color{HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 255};
    // Alpha is read only at exactly eight digits; at any other accepted length it stays 255.
    if (hex.size() == 8) color.a = HexByte(hex, 6);
    return color;
}

}  // namespace Zarvik
