#include "app/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string_view>

namespace Vorn {

namespace {

constexpr std::string_view kMagic = "vorn-replay";

// Hands out lines with their numbers and words messages about them.
class LineReader {
public:
    LineReader(std::istream& in, std::string file) : _in(in), _file(std::move(file)) {}

    bool Next(std::string& line) {
        if (!std::getline(_in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++_number;
        return true;
    }
    std::string At(const std::string& what) const { return _file + " line " + std::to_string(_number) + ": " + what; }
    std::string Truncated(const std::string& missing) const {
        return _file + ": the replay ends after line " + std::to_string(_number) + ", where " + missing +
               " was expected; the file is truncated";
    }

private:
    std::istream& _in;
    std::string _file;
    int _number = 0;
};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        std::size_t end = line.find(' ');
        words.push_back(line.substr(0, end));
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    return words;
}

template <class T>
bool Parse(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseAxis(std::string_view text, float& value) {
    return Parse(text, value) && std::isfinite(value) && value >= -1.0f && value <= 1.0f;
}

// The value after `key ` on the next line; the whole rest of the line.
Engine::Result<std::string> Field(LineReader& reader, const std::string& key) {
    std::string line;
    if (!reader.Next(line)) return Engine::Result<std::string>::Fail(reader.Truncated("'" + key + " …'"));
    if (line.rfind(key + " ", 0) != 0)
        return Engine::Result<std::string>::Fail(reader.At("expected '" + key + " …', found '" + line + "'"));
    return line.substr(key.size() + 1);
}

template <class T>
Engine::Status NumberField(LineReader& reader, const std::string& key, T& value) {
    auto text = Field(reader, key);
    if (!text) return Engine::Status::Fail(text.Error());
    if (!Parse(std::string_view(text.Value()), value))
        return Engine::Status::Fail(
            reader.At("expected a whole number after '" + key + "', found '" + text.Value() + "'"));
    return {};
}

std::string ShortestText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace

Engine::Result<ReplayFile> ReplayFile::Read(const std::filesystem::path& path) {
    using R = Engine::Result<ReplayFile>;
    std::ifstream in(path);
    if (!in) return R::Fail(path.string() + ": the replay file cannot be opened");
    LineReader reader(in, path.string());
    ReplayFile file;

    std::string line;
    if (!reader.Next(line)) return R::Fail(path.string() + ": the replay file is empty");
    auto magic = Words(line);
    int version = 0;
    if (magic.size() != 2 || magic[0] != kMagic || !Parse(magic[1], version))
        return R::Fail(reader.At("expected '" + std::string(kMagic) + " " + std::to_string(kVersion) +
                                 "'; this is not a replay file"));
    if (version != kVersion)
        return R::Fail(reader.At("replay version " + std::to_string(version) +
                                 " is not one this build reads (it reads " + std::to_string(kVersion) + ")"));

    ReplayStart& s = file.start;
    if (auto status = NumberField(reader, "seed", s.seed); !status) return R::Fail(status.error);
    if (auto status = NumberField(reader, "level", s.level); !status) return R::Fail(status.error);
    if (auto status = NumberField(reader, "money", s.money); !status) return R::Fail(status.error);
    auto nickname = Field(reader, "nickname");
    if (!nickname) return R::Fail(nickname.Error());
    s.nickname = nickname.Value();
    auto axes = Field(reader, "axes");
    if (!axes) return R::Fail(axes.Error());
    if (axes.Value() != "pilot" && axes.Value() != "input")
        return R::Fail(reader.At("expected 'axes pilot' or 'axes input', found 'axes " + axes.Value() + "'"));
    s.axes = axes.Value() == "pilot" ? AxesSource::Pilot : AxesSource::Input;

    while (true) {
        if (!reader.Next(line))
            return R::Fail(reader.Truncated("another frame or 'end " + std::to_string(file.frames.size()) + "'"));
        auto words = Words(line);
        if (!words.empty() && words[0] == "end") {
            std::size_t count = 0;
            if (words.size() != 2 || !Parse(words[1], count))
                return R::Fail(reader.At("expected 'end' and the number of frames, found '" + line + "'"));
            if (count != file.frames.size())
                return R::Fail(reader.At("the end line counts " + std::to_string(count) + " frames, but " +
                                         std::to_string(file.frames.size()) + " were recorded"));
            break;
        }
        ReplayFrame frame;
        bool ok = (words.size() == 2 || (words.size() == 3 && words[2] == "press")) &&
                  ParseAxis(words[0], frame.horizontal) && ParseAxis(words[1], frame.vertical);
        if (!ok)
            return R::Fail(
                reader.At("expected a frame: two axes from -1 to 1, then 'press' or nothing; found '" + line + "'"));
        frame.press = words.size() == 3;
        file.frames.push_back(frame);
    }
    while (reader.Next(line))
        if (!Words(line).empty()) return R::Fail(reader.At("nothing may follow the end line, found '" + line + "'"));
    return file;
}

void ReplayFile::WriteHeader(std::ostream& out, const ReplayStart& start) {
    out << kMagic << ' ' << kVersion << '\n'
        << "seed " << start.seed << '\n'
        << "level " << start.level << '\n'
        << "money " << start.money << '\n'
        << "nickname " << start.nickname << '\n'
        << "axes " << (start.axes == AxesSource::Pilot ? "pilot" : "input") << '\n';
}

void ReplayFile::WriteFrame(std::ostream& out, const ReplayFrame& frame) {
    out << ShortestText(frame.horizontal) << ' ' << ShortestText(frame.vertical) << (frame.press ? " press\n" : "\n");
}

void ReplayFile::WriteEnd(std::ostream& out, std::size_t frames) { out << "end " << frames << '\n'; }

}  // namespace Vorn
