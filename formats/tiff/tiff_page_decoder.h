#pragma once
// Decoding one TIFF page's rows, a strip (or a row of tiles) at a time, into the raster format the
// page is kept in. Rows can be asked for in any order where the page has several strips or
// tiles; a page of a single strip is read from the top, a few rows at a time.

#include "formats/tiff/tiff_handle.h"
#include "formats/tiff/tiff_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zorvik {

class TiffPageDecoder {
public:
    // Throws what readTiffHeader throws.
    TiffPageDecoder(std::span<const std::uint8_t> file, int page);
    ~TiffPageDecoder();

    const TiffPageHeader& header() const { return header_; }
    // Rows [first, first + count) into `out`, `stride` bytes apart (at least the raster's stride).
    // Throws InvalidPictureError for damaged data. The rows of a strip or tile that the file ends in
    // are what its bytes give, blank after them; those of one past the end are blank.
    void readRows(int first, int count, std::uint8_t* out, std::size_t stride);
    // After every row has been read: whether the file ended before the page did. Throws
    // InvalidPictureError when it ended before any row decoded.
    bool checkEnd() const;

    enum class Kind { Bilevel, Grey, Palette, Colour };

private:
    struct Unit {
        int index = -1;
        std::vector<std::uint8_t> rows;
    };

    void describePage(int page);
    std::vector<PaletteEntry> colourMap(int entries) const;
    void chooseUnits();
    int unitCount() const { return (header_.height + unitRows_ - 1) / unitRows_; }
    int rowsIn(int unit) const;
    const Unit& cachedUnit(int index);
    void decodeUnit(int index, std::uint8_t* out, std::size_t stride);
    void decodeStrip(int index, std::uint8_t* out, std::size_t stride);
    void decodeTiles(int index, std::uint8_t* out, std::size_t stride);
    void decodeColour(int index, std::uint8_t* out, std::size_t stride);
    void readScanlines(int first, int count, std::uint8_t* out, std::size_t stride);
    // libtiff's fax decoders end a damaged strip early without calling it an error, leaving its
    // last lines unwritten: they must read as nothing, not as whatever strip was decoded before,
    // or the rows shown would depend on the order the strips were read in.
    void clearStored();
    // Whether strip or tile `strile` runs past the end of the file.
    bool cutShort(std::uint32_t strile) const;
    // Whether any strip or tile of unit `index` of a colour page runs past the end of the file.
    bool colourUnitCutShort(int index) const;
    // Decodes what the file holds of strip or tile `strile` into stored_, cleared beforehand.
    void decodeCutShort(std::uint32_t strile);
    // Converts `pixels` stored samples into the kept format at pixel `x` of `out`.
    void convertSamples(const std::uint8_t* samples, int x, int pixels, std::uint8_t* out) const;

    TiffHandle handle_;
    TiffPageHeader header_;
    Kind kind_ = Kind::Colour;
    int bitsPerSample_ = 8;
    bool minIsWhite_ = false;
    bool tiled_ = false;
    bool scanlines_ = false; // a single strip of a kept kind: read line by line, from the top
    int unitRows_ = 1;
    int tileWidth_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> stored_; // one strip, tile or line as libtiff decodes it
    std::uint8_t blankStored_ = 0;     // a byte of stored samples that shows the lightest colour
    bool cutShort_ = false;            // a strip or tile read so far ran past the file's end
    bool anyRowDecoded_ = false;
    std::array<Unit, 2> cache_;
    int nextCacheSlot_ = 0;
    struct ColourReader;
    std::unique_ptr<ColourReader> colour_;
};

} // namespace zorvik
