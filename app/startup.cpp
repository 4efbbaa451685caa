#include "app/startup.h"

namespace zorvik {

int runZorvik(int, char**)
{
    return 0;
}

} // namespace zorvik
