/*
 * Passes the arguments to runZorvik and returns its result as exit status.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return zorvik::runZorvik(argc, argv);
}
