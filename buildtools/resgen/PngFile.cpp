/*
 * Turns an image held as a list of pixels into PNG bytes and saves them. WritePng calls EncodePng,
 * which checks the image, has FilteredRows flatten it, compresses the result with zlib and frames
 * it with AppendChunk.
 */
#include "buildtools/resgen/PngFile.h"

#include <cstdio>
#include <iterator>

#include <zlib.h>

namespace {

// Highest byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// The length field counts the data alone, but the checksum runs over type and data. `type` needs
// at least four characters.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    // Kept as an index because the inserts may move the bytes.
    const size_t typeStart = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeStart, static_cast<uInt>(png.size() - typeStart));
    AppendBigEndian(png, static_cast<uint32_t>(crc));
}

// RGB rows, each led by PNG filter byte 0 (none).
std::vector<uint8_t> FilteredRows(const RgbImage& image) {
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(image.height) * (1 + 3 * static_cast<size_t>(image.width)));
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const Rgb& pixel =
                image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
            rows.insert(rows.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    return rows;
}

}  // namespace

bool EncodePng(const RgbImage& image, std::vector<uint8_t>& png) {
    // The image's fields are open to change, so its sizes may disagree with its pixel list.
    // FilteredRows indexes by the sizes without checking and relies on this test.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return false;
    const std::vector<uint8_t> rows = FilteredRows(image);
    // Goes in as the buffer's capacity, the largest size the packed data can need, and comes back
    // from compress2 as the length used.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    // Drops the unused end, which would otherwise be written into the IDAT chunk.
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    AppendBigEndian(header, static_cast<uint32_t>(image.width));
    AppendBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace

    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Replaces the caller's bytes only now, past the last point of failure.
    png.assign(std::begin(signature), std::end(signature));
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return true;
}

bool WritePng(const wxString& path, const RgbImage& image) {
    std::vector<uint8_t> png;
    // Encoded before the file is opened, so a rejected image leaves an existing file as it was.
    if (!EncodePng(image, png))
        return false;
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closes the file even after a short write, and counts a failed close as a failed write.
    return std::fclose(file) == 0 && written;
}
