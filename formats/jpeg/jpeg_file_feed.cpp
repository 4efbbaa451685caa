/*
 * Feeds libjpeg from a file read step by step. Each refill asks the file for one byte beyond
 * handedUpTo, hands over whatever has newly arrived and moves that mark forward; skipping draws on
 * the same refill.
 */
#include "formats/jpeg/jpeg_file_feed.h"

#include <jerror.h>

namespace zorvik {
namespace {

JpegFileFeed& feedOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<JpegFileFeed*>(cinfo->src);
}

void startReading(j_decompress_ptr cinfo)
{
    JpegFileFeed& feed = feedOf(cinfo);
    feed.handedUpTo = 0;
    feed.manager.next_input_byte = nullptr;
    // An empty buffer makes libjpeg ask for a refill at its first byte.
    feed.manager.bytes_in_buffer = 0;
}

// Holds nothing with a destructor: libjpeg's error exit jumps straight out of it.
boolean readNextStep(j_decompress_ptr cinfo)
{
    JpegFileFeed& feed = feedOf(cinfo);
    std::size_t available = 0;
    bool failed = false;
    try {
        available = feed.file->readUpTo(feed.handedUpTo + 1);
    } catch (...) {
        feed.readFailure = std::current_exception();
        failed = true;
    }
    // Raised only after the handler has ended, because a longjmp out of a catch block would bypass
    // its cleanup.
    if (failed)
        ERREXIT(cinfo, JERR_FILE_READ);
    if (available <= feed.handedUpTo) {
        // What jpeg_mem_src does at the end of its data, so that a file read this way decodes
        // exactly like one read whole.
        static const JOCTET endOfImage[] = {0xFF, JPEG_EOI};
        feed.ranOut = true;
        WARNMS(cinfo, JWRN_JPEG_EOF);
        feed.manager.next_input_byte = endOfImage;
        feed.manager.bytes_in_buffer = sizeof endOfImage;
        return TRUE;
    }
    // With 4096 bytes handed over and 10000 available, the decoder gets the 5904 bytes from offset
    // 4096.
    feed.manager.next_input_byte = feed.file->data() + feed.handedUpTo;
    feed.manager.bytes_in_buffer = available - feed.handedUpTo;
    feed.handedUpTo = available;
    return TRUE;
}

void skipBytes(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr& source = feedOf(cinfo).manager;
    if (count <= 0)
        return;
    // Skipping 250 bytes with 100 buffered refills and leaves 150 to go; past the file's end the
    // two marker bytes keep the count falling.
    while (count > static_cast<long>(source.bytes_in_buffer)) {
        count -= static_cast<long>(source.bytes_in_buffer);
        readNextStep(cinfo);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void stopReading(j_decompress_ptr) {}

} // namespace

JpegFileFeed::JpegFileFeed(IncomingFile& incoming) : file(&incoming)
{
    manager.init_source = startReading;
    manager.fill_input_buffer = readNextStep;
    manager.skip_input_data = skipBytes;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = stopReading;
}

} // namespace zorvik
