#pragma once

#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

// A screenshot the game wrote, as RGB bytes, with the measures the windowed tests read.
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
