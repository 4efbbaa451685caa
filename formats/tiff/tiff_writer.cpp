#include "formats/tiff/tiff_writer.h"

#include "core/picture_errors.h"
#include "formats/tiff/tiff_handle.h"
#include "formats/tiff/tiff_page_copy.h"
#include "formats/tiff/tiff_output_file.h"
#include "formats/tiff/tiff_page_encoder.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace zorvik {

namespace {

// Classic TIFF addresses at most 4 GiB; past about that much the file is written as BigTIFF.
constexpr std::uint64_t classicLimit = (std::uint64_t{4} << 30) - (std::uint64_t{64} << 20);

// Same byte order as the original: copied strips of samples wider than a byte are stored in it.
std::string writeMode(const std::optional<TiffHandle>& original, std::uint64_t originalSize, const Raster& page)
{
    const std::uint64_t uncompressedPage =
        static_cast<std::uint64_t>(page.width()) * 3 * static_cast<std::uint64_t>(page.height());
    std::string mode = "w";
    if (original) {
        mode += TIFFIsBigEndian(original->get()) ? "b" : "l";
        if (TIFFIsBigTIFF(original->get()))
            return mode + "8";
    }
    if (originalSize + uncompressedPage > classicLimit)
        mode += "8";
    return mode;
}

void goToPage(TiffHandle& file, int index)
{
    if (!TIFFSetDirectory(file.get(), static_cast<tdir_t>(index)))
        file.fail("страница " + std::to_string(index + 1) + " не читается");
}

// libtiff counts the pages up to the first one it cannot reach (or the first it has seen before),
// and a file written from that count would lose the pages past it: the last page counted must end
// the chain.
int pageCount(TiffHandle& file)
{
    const int count = static_cast<int>(std::min<tdir_t>(TIFFNumberOfDirectories(file.get()), INT_MAX - 1));
    goToPage(file, count - 1);
    if (!TIFFLastDirectory(file.get()))
        file.fail("цепочка страниц оборвана");
    return count;
}

bool isNumbered(TiffHandle& file, int index)
{
    goToPage(file, index);
    std::uint16_t number = 0, count = 0;
    return TIFFGetField(file.get(), TIFFTAG_PAGENUMBER, &number, &count) != 0;
}

} // namespace

void writeTiff(const Raster& page, const TiffPageFacts& facts, std::span<const std::uint8_t> original, int pageIndex,
               std::ostream& out)
{
    if (page.empty())
        throw InvalidPictureError("Пустой рисунок нельзя записать в TIFF");
    std::vector<std::uint8_t> file;
    {
        std::optional<TiffHandle> from;
        if (!original.empty())
            from.emplace(original);
        const int originalPages = from ? pageCount(*from) : 0;
        const int newAt = std::clamp(pageIndex, 0, originalPages);
        const int pages = newAt < originalPages ? originalPages : originalPages + 1;
        // The new page is numbered like the page it replaces (or, added at the end, like the last page).
        const bool newNumbered = from && isNumbered(*from, std::min(newAt, originalPages - 1));

        TiffOutputFile to(file, writeMode(from, original.size(), page).c_str());
        for (int i = 0; i < pages; ++i) {
            // The tag holds 16 bits: numbers past that stay at its largest value.
            const auto number = static_cast<std::uint16_t>(std::min(i, 65535));
            const auto count = static_cast<std::uint16_t>(std::min(pages, 65535));
            if (i == newAt) {
                writeTiffPage(to, page, facts, newNumbered, number, count);
                continue;
            }
            goToPage(*from, i);
            copyTiffPage(*from, original, to, number, count);
        }
        to.finish();
    }
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out.flush())
        throw Exception(kStreamWriteError);
}

} // namespace zorvik
