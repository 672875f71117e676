#pragma once
// A screenshot read back for checks on what a player sees: pixels, hue families, edges.

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    // Pixels within `tolerance` (per channel) of a colour.
    int Near(int r, int g, int b, int tolerance = 28) const {
        int n = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
                std::abs(rgb[i + 2] - b) <= tolerance)
                ++n;
        return n;
    }
    double Brightness() const {
        double sum = 0;
        for (unsigned char c : rgb) sum += c;
        return sum / static_cast<double>(rgb.size());
    }
};

// The racer colour a strongly saturated pixel belongs to ("red", "yellow", "green", "cyan"),
// as a player tells the four apart; "" for any other pixel.
inline std::string HueFamily(const unsigned char* px) {
    float r = px[0] / 255.0f, g = px[1] / 255.0f, b = px[2] / 255.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx < 0.35f || (mx - mn) / mx < 0.8f) return "";
    float d = mx - mn, h;
    if (mx == r)
        h = std::fmod((g - b) / d, 6.0f);
    else if (mx == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    h *= 60;
    if (h < 0) h += 360;
    if (h < 15 || h >= 345) return "red";
    if (h >= 45 && h < 70) return "yellow";
    if (h >= 100 && h < 140) return "green";
    if (h >= 170 && h < 200) return "cyan";
    return "";
}

inline bool IsSkyPixel(const unsigned char* px) { return px[2] > 200 && px[2] > px[0] + 15 && px[1] > 150; }

// The share of sky between two heights (fractions from the top); a landscape picture's middle half.
inline double SkyShare(const Picture& p, double top, double bottom) {
    const int margin = p.width > p.height ? p.width / 4 : 0;
    long sky = 0, all = 0;
    for (int y = static_cast<int>(top * p.height); y < static_cast<int>(bottom * p.height); ++y)
        for (int x = margin; x < p.width - margin; ++x, ++all) sky += IsSkyPixel(p.At(x, y));
    return all ? static_cast<double>(sky) / static_cast<double>(all) : 1.0;
}

// Pixels that differ clearly from their right-hand neighbour: text and edges on a page.
inline int Edges(const Picture& p) {
    int edges = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x) {
            const unsigned char* a = p.At(x, y);
            int diff = std::abs(a[0] - a[3]) + std::abs(a[1] - a[4]) + std::abs(a[2] - a[5]);
            if (diff > 150) ++edges;
        }
    return edges;
}
