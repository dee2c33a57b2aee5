// The PNG image data as one zlib stream. A bar code repeats one row of pixels for most of its
// height; zlib would search through every byte of each repeat, so a run of rows equal to the one
// above goes into the stream as back-references of one row's length, written here, and zlib
// compresses the other rows. A large picture is compressed in two halves at once, the second
// carrying on from the first's last window, as one stream.
#include "picture/formats/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace quorvel::encoders {

namespace {

constexpr int kPngCompressionLevel = 7;
constexpr std::uint8_t kSubFilter = 1;
constexpr std::size_t kWindow = 32768;          // the farthest a deflate back-reference reaches
constexpr std::int64_t kHalvedFrom = 1 << 21;   // pixels from which two threads pay
constexpr std::size_t kFewestCopied = kWindow;  // shorter runs of repeats are left to zlib

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// ---- deflate blocks of our own: fixed Huffman codes, back-references only

struct LengthCode {
    int base;
    int extraBits;
};

// Deflate's length symbols 257 to 285 and distance symbols 0 to 29.
constexpr std::array<LengthCode, 29> kLengths{{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};
constexpr std::array<LengthCode, 30> kDistances{{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

template <std::size_t N>
std::size_t SymbolFor(const std::array<LengthCode, N>& table, int value) {
    std::size_t i = N - 1;
    while (table[i].base > value) {
        --i;
    }
    return i;
}

// Deflate's bits: values from the low bit up, Huffman codes from their high bit.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void put(std::uint32_t value, int count) {
        bits_ |= std::uint64_t{value} << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void putCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        }
        put(reversed, length);
    }
    // The fixed code of a literal/length symbol from 256 up.
    void putFixedSymbol(int symbol) {
        if (symbol < 280) {
            putCode(static_cast<std::uint32_t>(symbol - 256), 7);
        } else {
            putCode(static_cast<std::uint32_t>(0xc0 + symbol - 280), 8);
        }
    }
    void align() {
        if (count_ > 0) {
            put(0, 8 - count_);
        }
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

void PutBackReference(BitWriter& bits, int length, int distance) {
    const std::size_t l = SymbolFor(kLengths, length);
    bits.putFixedSymbol(257 + static_cast<int>(l));
    bits.put(static_cast<std::uint32_t>(length - kLengths[l].base), kLengths[l].extraBits);
    const std::size_t d = SymbolFor(kDistances, distance);
    bits.putCode(static_cast<std::uint32_t>(d), 5);
    bits.put(static_cast<std::uint32_t>(distance - kDistances[d].base), kDistances[d].extraBits);
}

// `total` bytes that repeat the `period` bytes before them, as one fixed-code block that is
// not the last, followed by an empty stored block so the stream ends on a byte boundary.
void PutRepeatBlock(std::vector<std::uint8_t>& out, std::size_t total, int period) {
    BitWriter bits(out);
    bits.put(0, 1);  // not the last block
    bits.put(1, 2);  // fixed Huffman codes
    while (total > 0) {
        std::size_t length = std::min<std::size_t>(total, 258);
        if (total > length && total - length < 3) {
            length = total - 3;  // a back-reference copies at least 3 bytes
        }
        PutBackReference(bits, static_cast<int>(length), period);
        total -= length;
    }
    bits.putFixedSymbol(256);  // end of block
    bits.put(0, 3);            // stored, not the last
    bits.align();
    out.insert(out.end(), {0x00, 0x00, 0xff, 0xff});
}

// The last block: empty, with fixed codes.
void PutFinalBlock(std::vector<std::uint8_t>& out) {
    BitWriter bits(out);
    bits.put(1, 1);
    bits.put(1, 2);
    bits.putFixedSymbol(256);
    bits.align();
}

// ---- the image data

// The deflate blocks of a band of rows: not the last, ending on a byte boundary, so that bands
// follow each other in one stream. A band after the first carries on from the window of the
// rows before it.
class Band {
public:
    Band(PictureRows& rows, int from, int to) : rows_(rows), from_(from), to_(to) {
        const std::size_t rowBytes = std::size_t(rows.width()) * std::size_t(rows.channels());
        previous_.resize(rowBytes);
        filtered_.resize(rowBytes + 1);
    }
    ~Band() {
        if (zlibStarted_) {
            deflateEnd(&z_);
        }
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    bool encode() {
        zlibStarted_ =
            deflateInit2(&z_, kPngCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        if (!zlibStarted_ || (from_ > 0 && !startFromWindow())) {
            return false;
        }
        std::size_t repeats = 0;
        for (int y = from_; y < to_; ++y) {
            const std::uint8_t* row = rows_.row(y);
            if (y > 0 && std::memcmp(row, previous_.data(), previous_.size()) == 0) {
                ++repeats;
                continue;
            }
            if (!repeatRow(repeats)) {
                return false;
            }
            repeats = 0;
            takeRow(row);
            if (!addRow()) {
                return false;
            }
        }
        return repeatRow(repeats) && (!zlibHasInput_ || deflateAll(nullptr, 0, Z_SYNC_FLUSH));
    }

    const std::vector<std::uint8_t>& bytes() const { return out_; }
    uLong adler() const { return adler_; }
    std::size_t length() const { return length_; }

private:
    void takeRow(const std::uint8_t* row) {
        std::copy(row, row + previous_.size(), previous_.begin());
        filtered_[0] = kSubFilter;
        const auto step = static_cast<std::size_t>(rows_.channels());
        std::copy(row, row + step, filtered_.begin() + 1);
        for (std::size_t i = step; i < previous_.size(); ++i) {
            filtered_[i + 1] = static_cast<std::uint8_t>(row[i] - row[i - step]);
        }
    }

    // The rows just before the band, as much as a window holds, as zlib's dictionary.
    bool startFromWindow() {
        const std::size_t rowSize = filtered_.size();
        const int count = std::min(from_, int((kWindow + rowSize - 1) / rowSize));
        std::vector<std::uint8_t> history;
        for (int y = from_ - count; y < from_; ++y) {
            takeRow(rows_.row(y));
            history.insert(history.end(), filtered_.begin(), filtered_.end());
        }
        const std::size_t size = std::min(history.size(), kWindow);
        return deflateSetDictionary(&z_, history.data() + history.size() - size,
                                    static_cast<uInt>(size)) == Z_OK;
    }

    bool addRow() {
        adler_ = adler32(adler_, filtered_.data(), static_cast<uInt>(filtered_.size()));
        length_ += filtered_.size();
        zlibHasInput_ = true;
        return deflateAll(filtered_.data(), filtered_.size(), Z_NO_FLUSH);
    }

    // `count` more copies of the last row.
    bool repeatRow(std::size_t count) {
        const std::size_t rowSize = filtered_.size();
        if (count * rowSize < kFewestCopied || rowSize > kWindow) {
            for (std::size_t i = 0; i < count; ++i) {
                if (!addRow()) {
                    return false;
                }
            }
            return true;
        }
        if (zlibHasInput_ && !deflateAll(nullptr, 0, Z_SYNC_FLUSH)) {
            return false;
        }
        PutRepeatBlock(out_, count * rowSize, static_cast<int>(rowSize));
        const uLong rowAdler = adler32(1, filtered_.data(), static_cast<uInt>(rowSize));
        for (std::size_t i = 0; i < count; ++i) {
            adler_ = adler32_combine(adler_, rowAdler, static_cast<z_off_t>(rowSize));
        }
        length_ += count * rowSize;
        // zlib carries on after the repeats: the row once is all it needs to refer back to.
        zlibHasInput_ = false;
        return deflateReset(&z_) == Z_OK &&
               deflateSetDictionary(&z_, filtered_.data(), static_cast<uInt>(rowSize)) == Z_OK;
    }

    bool deflateAll(const std::uint8_t* data, std::size_t size, int flush) {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(size);
        std::array<std::uint8_t, 1 << 14> out;
        do {
            z_.next_out = out.data();
            z_.avail_out = static_cast<uInt>(out.size());
            if (deflate(&z_, flush) == Z_STREAM_ERROR) {
                return false;
            }
            out_.insert(out_.end(), out.data(), z_.next_out);
        } while (z_.avail_out == 0);
        return true;
    }

    PictureRows& rows_;
    int from_, to_;
    std::vector<std::uint8_t> previous_, filtered_;
    z_stream z_{};
    bool zlibStarted_ = false;
    bool zlibHasInput_ = false;
    uLong adler_ = adler32(0, nullptr, 0);
    std::size_t length_ = 0;
    std::vector<std::uint8_t> out_;
};

// The rows in one band, or in two on two threads when the picture is large and its rows can
// be made twice at once.
std::vector<std::unique_ptr<Band>> EncodeBands(PictureRows& rows) {
    const int height = rows.height();
    std::unique_ptr<PictureRows> second;
    if (std::int64_t{rows.width()} * height >= kHalvedFrom &&
        std::thread::hardware_concurrency() > 1) {
        second = rows.another();
    }
    std::vector<std::unique_ptr<Band>> bands;
    if (!second) {
        bands.push_back(std::make_unique<Band>(rows, 0, height));
        if (!bands.back()->encode()) {
            bands.clear();
        }
        return bands;
    }
    bands.push_back(std::make_unique<Band>(rows, 0, height / 2));
    bands.push_back(std::make_unique<Band>(*second, height / 2, height));
    auto lower = std::async(std::launch::async, [&] { return bands[1]->encode(); });
    const bool upperDone = bands[0]->encode();
    if (!lower.get() || !upperDone) {
        bands.clear();
    }
    return bands;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CompressRows(PictureRows& rows) {
    const auto bands = EncodeBands(rows);
    if (bands.empty()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> stream{0x78, 0xda};  // deflate, 32 KiB window, level 7 to 9
    uLong adler = adler32(0, nullptr, 0);
    for (const auto& band : bands) {
        stream.insert(stream.end(), band->bytes().begin(), band->bytes().end());
        adler = adler32_combine(adler, band->adler(), static_cast<z_off_t>(band->length()));
    }
    PutFinalBlock(stream);
    Put32(stream, static_cast<std::uint32_t>(adler));
    return stream;
}

}  // namespace quorvel::encoders
