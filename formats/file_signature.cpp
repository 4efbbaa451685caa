#include "formats/file_signature.h"

#include "base/trimming.h"
#include "os/file_block.h"
#include "os/file_path.h"

#include <array>
#include <cstdint>

namespace zorvik {

const PictureFormat* formatForFileSignature(const std::string& fileName)
{
    // Shorter files are told by none of the signatures, though some are shorter still.
    constexpr std::int32_t kHeadLength = 11;
    const std::string name = TrimmedCopy(fileName);
    if (name.empty() || !FileExists(name))
        return nullptr;
    std::array<std::uint8_t, kHeadLength> head{};
    if (!ReadFileRecord(name, head.data(), 0, kHeadLength))
        return nullptr;
    return formatForSignature(head);
}

} // namespace zorvik
