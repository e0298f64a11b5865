/*
 * Gets the duration, sample rate and channel count of WAV and OGG Vorbis files by parsing just
 * enough of their containers, without decoding any sound. ReadAudioFileInfo tries the WAV parser
 * first and then the OGG one on the same stream, so the file's content decides the format and its
 * extension plays no part. Lookups by id go to the running AudioSystem; with none running, a clip
 * field in scene data loads as null.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Walks the RIFF chunks, at most 64 of them, until it meets the data chunk. The outputs may be
// partly written even when it returns false, so they count only on success.
bool readWav(std::ifstream& f, float& seconds, int& frequency, int& channels) {
    unsigned char h[12];
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(h), 12)) return false;
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) return false;
    std::uint32_t byteRate = 0;
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char c[8];
        if (!f.read(reinterpret_cast<char*>(c), 8)) return false;
        const std::uint32_t size = le32(c + 4);
        if (std::memcmp(c, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !f.read(reinterpret_cast<char*>(fmt), 16)) return false;
            channels = le16(fmt + 2);
            frequency = static_cast<int>(le32(fmt + 4));
            byteRate = le32(fmt + 8);
            // Sixteen bytes of the chunk are already consumed, and RIFF pads odd-sized chunks to
            // an even length: size 18 skips 2 more bytes, size 17 skips 1 and 1 of padding.
            f.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(c, "data", 4) == 0) {
            // A data chunk ahead of the format chunk leaves no rate to divide by. At 176400 bytes
            // per second, 352800 bytes of data give 2 seconds.
            if (byteRate == 0) return false;
            seconds = static_cast<float>(static_cast<double>(size) / byteRate);
            return true;
        } else {
            f.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

bool readOgg(std::ifstream& f, float& seconds, int& frequency, int& channels) {
    f.seekg(0, std::ios::end);
    const std::streamoff total = f.tellg();
    // This minimum also keeps tail.size() - 14, where the backward scan starts, from wrapping
    // below zero.
    if (total < 64) return false;
    std::vector<unsigned char> head(static_cast<std::size_t>(std::min<std::streamoff>(total, 4096)));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return false;
    if (std::memcmp(head.data(), "OggS", 4) != 0) return false;
    // The first packet is the Vorbis identification header: 0x01 "vorbis" version channels rate.
    const unsigned char* id = nullptr;
    // The bound keeps id[15], the last byte of the sample rate, inside the buffer.
    for (std::size_t i = 0; i + 16 < head.size(); ++i)
        if (head[i] == 1 && std::memcmp(&head[i + 1], "vorbis", 6) == 0) {
            id = &head[i];
            break;
        }
    if (!id) return false;
    channels = id[11];
    frequency = static_cast<int>(le32(id + 12));
    if (frequency <= 0) return false;
    // The last page's granule position is the sample count.
    const std::streamoff tailSize = std::min<std::streamoff>(total, 65536);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    f.seekg(total - tailSize);
    if (!f.read(reinterpret_cast<char*>(tail.data()), tailSize)) return false;
    for (std::size_t i = tail.size() - 14; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
        std::uint64_t g = 0;
        // The position is 8 little-endian bytes at offset 6 of the page header, so folding starts
        // with the highest byte.
        for (int b = 7; b >= 0; --b) g = (g << 8) | tail[i + 6 + static_cast<std::size_t>(b)];
        // All ones marks a page on which no packet ends, so an earlier page has to supply the
        // count.
        if (g == ~0ULL) continue;
        seconds = static_cast<float>(static_cast<double>(g) / frequency);
        return true;
    }
    return false;
}
}  // namespace

bool ReadAudioFileInfo(const std::string& path, float& seconds, int& frequency, int& channels) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    if (readWav(f, seconds, frequency, channels)) return true;
    // A failed read leaves the stream's fail bit set, and the OGG parser's seeks would then do
    // nothing.
    f.clear();
    return readOgg(f, seconds, frequency, channels);
}

namespace AudioClips {
const AudioClip* Find(const std::string& id) {
    AudioSystem* a = AudioSystem::Get();
    return a ? a->FindClip(id) : nullptr;
}
}  // namespace AudioClips

void FieldIO<const AudioClip*>::read(const Json& j, const AudioClip*& v, LoadContext&, const char*) {
    if (!j.is_string()) detail::ThrowType("an audio clip id", j);
    v = AudioClips::Find(j.get<std::string>());
}

}  // namespace engine
