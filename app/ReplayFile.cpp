#include "app/ReplayFile.h"

#include "engine/core/FloatText.h"
#include "engine/core/Random.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <ostream>
#include <string_view>

namespace Vorn {

namespace {

constexpr std::string_view kMagic = "vorn-replay";

// A line of a file as an error message quotes it: short, and with control characters and
// bytes outside ASCII escaped, so a broken file cannot flood or garble the terminal.
std::string Excerpt(std::string_view text) {
    // Counts bytes of input, not of output: an escaped byte takes four characters, so the excerpt
    // can grow to 240 before the closing note.
    constexpr std::size_t kLongest = 60;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        // Unsigned, so bytes above 0x7f compare as large values and print as two hex digits.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // Doubled so that a backslash in the file cannot be mistaken for one of the escapes
            // made below.
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kLongest) out += "... (" + std::to_string(text.size()) + " characters in all)";
    return out;
}

// Hands out lines with their numbers and words messages about them.
class LineReader {
public:
    LineReader(std::istream& in, std::string file) : _in(in), _file(std::move(file)) {}

    bool Next(std::string& line) {
        if (_held) {
            line = std::move(*_held);
            _held.reset();
            ++_number;
            return true;
        }
        if (_tooLong) return false;
        // Never more than one bounded line in memory: a file of one endless line is refused
        // having read it once.
        _buffer.resize(ReplayFile::kLongestLine + 1);
        _in.getline(_buffer.data(), static_cast<std::streamsize>(_buffer.size()));
        const auto kept = static_cast<std::size_t>(_in.gcount());
        if (_in.fail() && !_in.eof() && kept == ReplayFile::kLongestLine) {
            _in.clear();
            _in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            ++_number;
            _tooLong = std::string(_buffer.data(), kept);
            _tooLongLength = kept + static_cast<std::size_t>(_in.gcount()) - (_in.eof() ? 0 : 1);
            return false;
        }
        if (kept == 0 && _in.eof()) return false;
        line.assign(_buffer.data(), kept - (_in.eof() ? 0 : 1));
        if (_in.fail() && !_in.eof()) return false;
        _in.clear(_in.rdstate() & std::ios::eofbit);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++_number;
        return true;
    }
    // Why the last Next found no line, when a line too long stopped it; empty otherwise.
    std::string TooLong() const {
        if (!_tooLong) return "";
        return At("a line of " + std::to_string(_tooLongLength) + " characters, more than the " +
                  std::to_string(ReplayFile::kLongestLine) + " a replay line holds: '" +
                  Excerpt(std::string_view(*_tooLong).substr(0, 60)) + "... (" + std::to_string(_tooLongLength) +
                  " characters in all)'");
    }
    // The line just read is read again by the next Next.
    void Hold(std::string line) {
        _held = std::move(line);
        --_number;
    }
    std::string At(const std::string& what) const { return _file + " line " + std::to_string(_number) + ": " + what; }
    std::string Truncated(const std::string& missing) const {
        if (_tooLong) return TooLong();
        return _file + ": the replay ends after line " + std::to_string(_number) + ", where " + missing +
               " was expected; the file is truncated";
    }

private:
    std::istream& _in;
    std::string _file;
    int _number = 0;
    std::optional<std::string> _held;
    std::vector<char> _buffer;
    std::optional<std::string> _tooLong;
    std::size_t _tooLongLength = 0;
};

std::string Quoted(std::string_view text) { return "'" + Excerpt(text) + "'"; }

std::string KindOf(const std::filesystem::file_status& status) {
    switch (status.type()) {
        case std::filesystem::file_type::directory: return "a directory";
        case std::filesystem::file_type::fifo: return "a named pipe";
        case std::filesystem::file_type::socket: return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: return "a device";
        default: return "not a file";
    }
}

// The words are views into the caller's line and are valid only while that text is unchanged. Runs
// of spaces count as one separator, and a blank line gives no words.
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

template <class T> bool Parse(std::string_view text, T& value) {
    // from_chars ignores the locale and skips no leading space. Requiring the end to be reached
    // refuses 12x, and a number too large for T comes back as an error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseAxis(std::string_view text, float& value) {
    return Engine::FloatText::Parse(text, value) && std::isfinite(value) && value >= -1.0f && value <= 1.0f;
}

// The value after `key ` on the next line; the whole rest of the line.
Engine::Result<std::string> Field(LineReader& reader, const std::string& key) {
    std::string line;
    if (!reader.Next(line)) return Engine::Result<std::string>::Fail(reader.Truncated("'" + key + " …'"));
    // Searching backwards from position 0 tests the prefix only. The space belongs to it, so an
    // empty nickname is still written with its space and reads back as an empty value.
    if (line.rfind(key + " ", 0) != 0)
        return Engine::Result<std::string>::Fail(reader.At("expected '" + key + " …', found " + Quoted(line)));
    return line.substr(key.size() + 1);
}

template <class T> Engine::Status NumberField(LineReader& reader, const std::string& key, T& value) {
    auto text = Field(reader, key);
    if (!text) return Engine::Status::Fail(text.Error());
    if (!Parse(std::string_view(text.Value()), value))
        return Engine::Status::Fail(
            reader.At("expected a whole number after '" + key + "', found " + Quoted(text.Value())));
    return {};
}

bool ParseHash(std::string_view text, std::uint64_t& hash) {
    // The length is fixed to match HashText, so a hash cut short is refused instead of being read
    // as a smaller number.
    if (text.size() != 16) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsGeneratorState(const std::string& text) {
    // The only test used is to load the text into the shared generator, so its present state is
    // saved first and put back whether or not the text was accepted.
    std::string kept = Engine::Random::State();
    bool ok = Engine::Random::SetState(text);
    Engine::Random::SetState(kept);
    return ok;
}

std::string HashText(std::uint64_t hash) {
    char text[24];
    // Padded with zeros to the 16 digits ParseHash demands: 255 becomes 00000000000000ff.
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

}  // namespace

Engine::Result<ReplayFile> ReplayFile::Read(const std::filesystem::path& path) {
    using R = Engine::Result<ReplayFile>;
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return R::Fail(path.string() + ": the replay file cannot be opened" + (ec ? ": " + ec.message() : ""));
    // Checked before opening: a named pipe with no writer would block the open for ever.
    if (!std::filesystem::is_regular_file(status))
        return R::Fail(path.string() + ": not a regular file (" + KindOf(status) + "); give a file --record wrote");
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kLargestFile)
        return R::Fail(path.string() + ": " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(kLargestFile) + " a replay of a day's frames takes");
    std::ifstream in(path);
    if (!in) return R::Fail(path.string() + ": the replay file cannot be opened");
    LineReader reader(in, path.string());
    ReplayFile file;

    std::string line;
    if (!reader.Next(line))
        return R::Fail(reader.TooLong().empty() ? path.string() + ": the replay file is empty" : reader.TooLong());
    auto magic = Words(line);
    if (magic.size() != 2 || magic[0] != kMagic || !Parse(magic[1], file.version))
        return R::Fail(reader.At("expected '" + std::string(kMagic) + " " + std::to_string(kVersion) +
                                 "'; this is not a replay file"));
    if (file.version < 1 || file.version > kVersion)
        return R::Fail(reader.At("replay version " + std::to_string(file.version) +
                                 " is not one this build reads (it reads 1 to " + std::to_string(kVersion) + ")"));

    ReplayStart& s = file.start;
    if (auto status = NumberField(reader, "seed", s.seed); !status) return R::Fail(status.error);
    if (file.version >= 2 && reader.Next(line)) {
        if (line.rfind("random ", 0) == 0) {
            s.random = line.substr(7);
            if (!IsGeneratorState(s.random))
                return R::Fail(reader.At("expected the generator's state after 'random', found " + Quoted(s.random)));
        } else {
            reader.Hold(std::move(line));
        }
    }
    if (auto status = NumberField(reader, "level", s.level); !status) return R::Fail(status.error);
    if (auto status = NumberField(reader, "money", s.money); !status) return R::Fail(status.error);
    auto nickname = Field(reader, "nickname");
    if (!nickname) return R::Fail(nickname.Error());
    s.nickname = nickname.Value();
    if (reader.Next(line)) {
        if (line.rfind("wearing ", 0) == 0)
            s.wearing = line.substr(8);
        else
            reader.Hold(std::move(line));
    }
    auto axes = Field(reader, "axes");
    if (!axes) return R::Fail(axes.Error());
    if (axes.Value() != "pilot" && axes.Value() != "input")
        return R::Fail(reader.At("expected 'axes pilot' or 'axes input', found " + Quoted("axes " + axes.Value())));
    s.axes = axes.Value() == "pilot" ? AxesSource::Pilot : AxesSource::Input;

    const std::size_t endWords = file.version >= 3 ? 4 : file.version >= 2 ? 3 : 2;
    while (true) {
        if (!reader.Next(line))
            return R::Fail(reader.Truncated("another frame or 'end " + std::to_string(file.frames.size()) + "'"));
        auto words = Words(line);
        if (!words.empty() && words[0] == "unfinished")
            return R::Fail(reader.At("the recording is unfinished: its run was stopped after " +
                                     std::to_string(file.frames.size()) +
                                     " frames, before the race was over; only a finished recording replays"));
        if (!words.empty() && words[0] == "end") {
            std::size_t count = 0;
            std::uint64_t hash = 0, inputs = 0;
            if (words.size() != endWords || !Parse(words[1], count) || (endWords >= 3 && !ParseHash(words[2], hash)) ||
                (endWords == 4 && !ParseHash(words[3], inputs)))
                return R::Fail(reader.At(std::string("expected 'end', the number of frames") +
                                         (endWords == 4   ? ", the final state's hash and the inputs' digest"
                                          : endWords == 3 ? " and the final state's hash"
                                                          : "") +
                                         ", found " + Quoted(line)));
            if (count != file.frames.size())
                return R::Fail(reader.At("the end line counts " + std::to_string(count) + " frames, but " +
                                         std::to_string(file.frames.size()) + " were recorded"));
            if (endWords >= 3) file.finalHash = hash;
            if (endWords == 4) file.recordedInputs = inputs;
            break;
        }
        if (file.version >= 2 && !words.empty() && words[0] == "check") {
            std::uint64_t hash = 0;
            if (words.size() != 2 || !ParseHash(words[1], hash))
                return R::Fail(reader.At("expected 'check' and a state hash of 16 hex digits, found " + Quoted(line)));
            std::size_t frames = file.frames.size();
            if (frames % kCheckEvery != 0 || frames / kCheckEvery != file.checks.size() + 1)
                return R::Fail(reader.At("a check after frame " + std::to_string(frames) +
                                         "; checks come after every " + std::to_string(kCheckEvery) +
                                         "th frame, once"));
            file.checks.push_back(hash);
            continue;
        }
        ReplayFrame frame;
        bool ok = (words.size() == 2 || (words.size() == 3 && words[2] == "press")) &&
                  ParseAxis(words[0], frame.horizontal) && ParseAxis(words[1], frame.vertical);
        if (!ok)
            return R::Fail(
                reader.At("expected a frame: two axes from -1 to 1, then 'press' or nothing; found " + Quoted(line)));
        frame.press = words.size() == 3;
        if (file.frames.size() == kMostFrames)
            return R::Fail(reader.At("more than " + std::to_string(kMostFrames) + " frames (a day at 60 a second)"));
        file.frames.push_back(frame);
    }
    while (reader.Next(line))
        if (!Words(line).empty()) return R::Fail(reader.At("nothing may follow the end line, found " + Quoted(line)));
    if (!reader.TooLong().empty()) return R::Fail(reader.TooLong());
    return file;
}

void ReplayFile::WriteHeader(std::ostream& out, const ReplayStart& start) {
    out << kMagic << ' ' << kVersion << '\n' << "seed " << start.seed << '\n';
    if (!start.random.empty()) out << "random " << start.random << '\n';
    out << "level " << start.level << '\n' << "money " << start.money << '\n' << "nickname " << start.nickname << '\n';
    if (!start.wearing.empty()) out << "wearing " << start.wearing << '\n';
    out << "axes " << (start.axes == AxesSource::Pilot ? "pilot" : "input") << '\n';
}

void ReplayFile::WriteFrame(std::ostream& out, const ReplayFrame& frame) {
    out << Engine::FloatText::Shortest(frame.horizontal) << ' ' << Engine::FloatText::Shortest(frame.vertical)
        << (frame.press ? " press\n" : "\n");
}

void ReplayFile::WriteCheck(std::ostream& out, std::uint64_t hash) { out << "check " << HashText(hash) << '\n'; }

void ReplayFile::WriteEnd(std::ostream& out, std::size_t frames, std::uint64_t hash, std::uint64_t inputs) {
    out << "end " << frames << ' ' << HashText(hash) << ' ' << HashText(inputs) << '\n';
}

ReplayInputs::ReplayInputs(const ReplayStart& start) { Mix(start.nickname.data(), start.nickname.size()); }

void ReplayInputs::Add(const ReplayFrame& frame) {
    if (frame.press) Mix(&_frame, sizeof _frame);
    ++_frame;
}

void ReplayInputs::Mix(const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        _digest ^= static_cast<const unsigned char*>(data)[i];
        _digest *= 1099511628211ull;
    }
}

void ReplayFile::WriteUnfinished(std::ostream& out, std::size_t frames, std::uint64_t hash) {
    out << "unfinished " << frames << ' ' << HashText(hash) << '\n';
}

}  // namespace Vorn
