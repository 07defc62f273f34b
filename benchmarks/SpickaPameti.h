#pragma once
// The peak resident memory of this process so far (VmHWM), in MB; 0 where it is not known.
#include <fstream>
#include <string>

inline double SpickaPametiMB()
{
    std::ifstream f("/proc/self/status");
    std::string radek;
    while (std::getline(f, radek))
        if (radek.rfind("VmHWM:", 0) == 0) return std::stod(radek.substr(6)) / 1024.0;
    return 0;
}
