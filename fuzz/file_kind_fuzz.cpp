// Any first bytes of a file give a file kind without a crash or a hang. The bytes are never used as
// a name: the detection clears and restores the attributes of the file it reads, which the fuzzer,
// running as whoever starts it, must not do to files that happen to exist.

#include "support/file_kind.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/zorvik-file-kind-fuzz-" + std::to_string(::getpid());
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        (void)zorvik::DetectFileKind(path);
        // The same name with the spaces the detection ignores around it.
        (void)zorvik::DetectFileKind("  " + path + " ");
    }
    return 0;
}
