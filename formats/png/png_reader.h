#pragma once
// Reading PNG files of every kind, each at the narrowest raster format that shows it: 1-bit grey
// as Bits1, other greys and palettes as Bits8, colour as Bits24. Transparency is laid over white;
// gamma and colour profiles are left aside.

#include "core/raster.h"
#include "core/row_sink.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zorvik {

struct PngHeader {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Bits24; // the raster format the rows come in
    std::vector<PaletteEntry> palette;        // for Bits1/Bits8; empty means "keep the raster's grey ramp"
};

// Reads only the chunks before the pixels. Throws InvalidPictureError for a file that is not a sound PNG
// so far, and OutOfMemoryError (the raster's own message) when the picture would not fit a raster.
PngHeader readPngHeader(std::span<const std::uint8_t> file);
// Decodes the rows top-down and sends them to the sink in bands of RowSink::bandRows rows, each
// starting at a multiple of it; returns early when the sink asks to stop. An interlaced file is
// decoded whole before its rows are sent. A file that ends too soon, once some rows have decoded,
// sends the rest blank (what its passes gave, for an interlaced one) and tells the sink the
// picture is incomplete; the rows of the last piece of data read before the end are among the
// blank ones. Throws InvalidPictureError for damaged data, and for a file that ends before any row.
void decodePngRows(std::span<const std::uint8_t> file, RowSink& sink);
// The whole picture as a raster; `incomplete`, when given, tells whether the file ended too soon.
Raster readPng(std::span<const std::uint8_t> file, bool* incomplete = nullptr);

} // namespace zorvik
