// alarmgen: writes the brew-day alarm, three short beeps, as a WAV file.
//
//   alarmgen <output file>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSampleRate = 22050;
constexpr double kPitch = 1760.0;  // high enough to carry over a burner
constexpr double kBeepSeconds = 0.15;
constexpr double kGapSeconds = 0.1;
constexpr int kBeeps = 3;
constexpr double kLoudness = 0.6;

// One beep with short ramps, so that it starts and stops without a click.
void AddBeep(std::vector<int16_t>& samples) {
    const int count = static_cast<int>(kBeepSeconds * kSampleRate);
    const int ramp = kSampleRate / 200;
    for (int i = 0; i < count; ++i) {
        const double edge = std::min({1.0, i / double(ramp), (count - i) / double(ramp)});
        const double wave = std::sin(2 * kPi * kPitch * i / kSampleRate);
        samples.push_back(static_cast<int16_t>(wave * edge * kLoudness * 32767));
    }
}

std::vector<int16_t> AlarmSamples() {
    std::vector<int16_t> samples;
    for (int beep = 0; beep < kBeeps; ++beep) {
        AddBeep(samples);
        samples.insert(samples.end(), static_cast<size_t>(kGapSeconds * kSampleRate), 0);
    }
    return samples;
}

void Put(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit mono PCM in a RIFF container, little-endian.
std::string WavFile(const std::vector<int16_t>& samples) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    Put(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, 1, 2);  // mono
    Put(bytes, kSampleRate, 4);
    Put(bytes, kSampleRate * 2, 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, dataSize, 4);
    for (int16_t sample : samples)
        Put(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: alarmgen <output file>\n");
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        const std::string bytes = WavFile(AlarmSamples());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "alarmgen: %s: cannot be written\n", temporary.c_str());
            out.close();
            std::filesystem::remove(temporary, error);
            return 1;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "alarmgen: %s: %s\n", path.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
