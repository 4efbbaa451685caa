/*
 * Compresses a 24-bit raster to JPEG with libjpeg and sends the result to a stream. encodeJpeg
 * owns whatever needs cleaning up and calls compress(), which sets up libjpeg and feeds it rows.
 * libjpeg fills the buffer of StreamDestination and calls back when it is full or the picture
 * ends. Its own errors return by longjmp, while stream errors wait in a flag until compression is
 * over.
 */
#include "formats/jpeg/jpeg_encoder.h"

#include "formats/jpeg/jpeg_errors.h"
#include "core/picture_errors.h"

#include <algorithm>
#include <array>
#include <memory>

namespace zorvik {

namespace {

// Hands the compressed bytes to the stream in blocks. A stream that fails is only noted here (no
// exception may cross libjpeg's C frames); the encoder checks the note afterwards.
struct StreamDestination {
    // Must stay the first member: of() casts libjpeg's pointer to the manager back to the whole
    // structure.
    jpeg_destination_mgr manager{};
    std::ostream* out = nullptr;
    bool failed = false;
    std::array<JOCTET, 256 * 1024> buffer{};

    // After a failure later blocks are dropped, while libjpeg carries on to the end.
    void writeBlock(std::size_t count)
    {
        if (!failed && count > 0 &&
            !out->write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(count)))
            failed = true;
    }
    static StreamDestination& of(j_compress_ptr cinfo) { return *reinterpret_cast<StreamDestination*>(cinfo->dest); }
    static void start(j_compress_ptr cinfo)
    {
        StreamDestination& self = of(cinfo);
        self.manager.next_output_byte = self.buffer.data();
        self.manager.free_in_buffer = self.buffer.size();
    }
    static boolean emptyBuffer(j_compress_ptr cinfo)
    {
        StreamDestination& self = of(cinfo);
        // libjpeg calls this with the buffer full and expects all of it to be written, whatever
        // free_in_buffer says. Returning TRUE lets it go on; FALSE would suspend the compression.
        self.writeBlock(self.buffer.size());
        start(cinfo);
        return TRUE;
    }
    static void finish(j_compress_ptr cinfo)
    {
        StreamDestination& self = of(cinfo);
        self.writeBlock(self.buffer.size() - self.manager.free_in_buffer);
    }
};

struct CompressorGuard {
    jpeg_compress_struct cinfo{};
    ~CompressorGuard() { jpeg_destroy_compress(&cinfo); }
};

// Holds nothing with a destructor, so the longjmp from libjpeg's error handler skips nothing.
void compress(jpeg_compress_struct& cinfo, JpegErrorManager& errors, StreamDestination& destination,
              const Raster& bgr24, bool progressive, int quality)
{
    // Has to come before the first libjpeg call, as an error in any of them jumps back here.
    if (setjmp(errors.jump))
        errors.throwError();
    // Clears the structure except for its error manager, so the fields below can only be set
    // afterwards.
    jpeg_create_compress(&cinfo);
    destination.manager.init_destination = StreamDestination::start;
    destination.manager.empty_output_buffer = StreamDestination::emptyBuffer;
    destination.manager.term_destination = StreamDestination::finish;
    cinfo.dest = &destination.manager;
    cinfo.image_width = static_cast<JDIMENSION>(bgr24.width());
    cinfo.image_height = static_cast<JDIMENSION>(bgr24.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    // Needs in_color_space already set, and resets quality and progression, so those two calls
    // must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    constexpr int batch = 16;
    JSAMPROW rows[batch];
    // libjpeg advances next_scanline itself. A height of 40 goes in as batches of 16, 16 and 8.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int first = static_cast<int>(cinfo.next_scanline);
        const int count = std::min(batch, bgr24.height() - first);
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(bgr24.scanLine(first + i));
        jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    // Completes any remaining passes and writes the last, partly filled buffer through finish().
    jpeg_finish_compress(&cinfo);
}

} // namespace

void encodeJpeg(const Raster& bgr24, bool progressive, int quality, std::ostream& out)
{
    if (bgr24.pixelFormat() != PixelFormat::Bits24)
        throw Exception("JPEG encoding needs a 24-bit raster");
    // Declared before the guard, so it outlives the compressor that points to it.
    JpegErrorManager errors;
    CompressorGuard guard;
    // On the heap because its 256 KiB buffer would weigh on the stack.
    auto destination = std::make_unique<StreamDestination>();
    destination->out = &out;
    guard.cinfo.err = errors.install();
    compress(guard.cinfo, errors, *destination, bgr24, progressive, quality);
    if (destination->failed || !out.flush())
        throw Exception(kStreamWriteError);
}

} // namespace zorvik
