// Any first bytes of a file give a format (or none) without a crash or a hang. The bytes are never used as
// a name: that would have the fuzzer open whatever files and devices of the machine they happen to
// name.

#include "formats/file_signature.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/zorvik-file-signature-fuzz-" + std::to_string(::getpid());
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        (void)zorvik::formatForFileSignature(path);
        // The same name with the spaces the test ignores around it.
        (void)zorvik::formatForFileSignature("  " + path + " ");
    }
    return 0;
}
