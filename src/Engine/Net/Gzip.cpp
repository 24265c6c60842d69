/*
 * Inflates gzip data through zlib one 16 KB chunk at a time, checking each chunk against the cap
 * before adding it to the output. The loop goes on over joined members, and the result is handed
 * out only if the last one ended properly, so a caller gets all the data or nothing.
 */
#include "Engine/Net/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "Engine/Core/Log.h"

namespace Engine {

bool LooksGzipped(std::span<const uint8_t> data) {
    return data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

namespace {

// Owns the zlib stream so every early return frees it.
struct Inflater {
    z_stream stream{};
    bool live = false;
    // Adding 16 to the window bits makes zlib expect a gzip header and check the trailer. live
    // records success, so the destructor ends only a stream that started.
    Inflater() { live = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (live) inflateEnd(&stream);
    }
};

}  // namespace

std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> data, size_t cap) {
    if (!LooksGzipped(data)) {
        Debug::LogWarning("Gunzip: data is not gzip");
        return std::nullopt;
    }
    Inflater z;
    if (!z.live) {
        Debug::LogError("Gunzip: zlib could not start");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    std::array<uint8_t, 16384> chunk;
    // zlib counts input in uInt; feed larger inputs in slices. zlib advances next_in itself.
    z.stream.next_in = const_cast<Bytef*>(data.data());
    size_t unfed = data.size();
    bool ended = false;
    for (;;) {
        if (z.stream.avail_in == 0 && unfed > 0) {
            // At most 1 GiB goes in at a time, which fits uInt. The slices are contiguous, so
            // next_in is already in the right place for each.
            uInt n = static_cast<uInt>(std::min<size_t>(unfed, 1u << 30));
            z.stream.avail_in = n;
            unfed -= n;
        }
        z.stream.next_out = chunk.data();
        z.stream.avail_out = static_cast<uInt>(chunk.size());
        int rc = inflate(&z.stream, Z_NO_FLUSH);
        size_t produced = chunk.size() - z.stream.avail_out;
        // out never grows past cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes
        // held, 20 more fail because only 10 fit; reaching exactly 100 is allowed.
        if (produced > cap - out.size()) {
            Debug::LogWarning(Str("Gunzip: unpacked data exceeds the cap of ", cap, " bytes"));
            return std::nullopt;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        if (rc == Z_STREAM_END) {
            ended = true;
            // Counts what remains of the current slice as well as what was not fed yet.
            size_t left = z.stream.avail_in + unfed;
            if (left == 0) break;
            // Concatenated members are valid gzip; anything else after the end is not.
            if (left < 2 || z.stream.avail_in < 2 || !LooksGzipped({z.stream.next_in, z.stream.avail_in})) {
                Debug::LogWarning("Gunzip: trailing bytes after the gzip data");
                return std::nullopt;
            }
            // Resets the decoder but keeps the input position, so the next member is read from
            // where this one stopped. Clearing `ended` makes a cut-off later member count as
            // truncated.
            inflateReset(&z.stream);
            ended = false;
            continue;
        }
        // Also taken when the input is used up: a further call either drains output zlib still
        // holds or answers Z_BUF_ERROR, which ends the loop below.
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && z.stream.avail_in == 0 && unfed == 0) break;  // input ran out early
        // Here Z_BUF_ERROR only means zlib had nothing to work on, and the next pass feeds another
        // slice.
        if (rc == Z_BUF_ERROR && z.stream.avail_in == 0) continue;
        Debug::LogWarning(Str("Gunzip: broken gzip data (zlib error ", rc, ")"));
        return std::nullopt;
    }
    if (!ended) {
        Debug::LogWarning("Gunzip: gzip data is truncated");
        return std::nullopt;
    }
    return out;
}

}  // namespace Engine
