#include "formats/jpeg/jpeg_scan_budget.h"

namespace zorvik {

bool JpegScanBudget::admitsCurrentScan(const jpeg_decompress_struct& cinfo)
{
    if (refused_)
        return false;
    // The end of the image starts no scan; the count stays as it was.
    if (cinfo.input_scan_number <= countedScans_)
        return true;
    countedScans_ = cinfo.input_scan_number;
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan; ++i) {
        const jpeg_component_info& component = *cinfo.cur_comp_info[i];
        blocks += std::uint64_t{component.width_in_blocks} * component.height_in_blocks;
    }
    if (countedScans_ > 1 && spentBlocks_ + blocks > maxScanBlocks) {
        refused_ = true;
        return false;
    }
    spentBlocks_ += blocks;
    return true;
}

bool JpegScanBudget::readOn(jpeg_decompress_struct& cinfo)
{
    if (!admitsCurrentScan(cinfo) || jpeg_input_complete(&cinfo))
        return false;
    // A scan's header is read in the step that reaches it; its data only in later steps, so a
    // scan refused here has cost nothing.
    if (jpeg_consume_input(&cinfo) == JPEG_SUSPENDED)
        return false;
    return admitsCurrentScan(cinfo);
}

int JpegScanBudget::lastScanToShow(const jpeg_decompress_struct& cinfo) const
{
    return refused_ ? countedScans_ - 1 : cinfo.input_scan_number;
}

} // namespace zorvik
