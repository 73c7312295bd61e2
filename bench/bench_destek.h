#pragma once

#include <sys/resource.h>

// The peak resident memory of this process so far, in MB.
inline double tepeBellekMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}
