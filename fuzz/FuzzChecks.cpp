/*
 * Ends the process through abort after naming the failed check on stderr.
 */
#include "FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Check(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
