#pragma once
// Drawing data of a generated network, for the drawing tests and benchmarks: the points of a
// synthetic layout (its fixed points fixed), one pair record per observed line with two
// directions, two zenith angles and one distance, every third line also with a supplementary
// distance, and error ellipses of a few millimetres.
#include <cstdint>

#include "graphics/GrafikaData.h"

TgrafikaData SyntetickaKresba(int pocetBodu, std::uint64_t semeno = 1);
