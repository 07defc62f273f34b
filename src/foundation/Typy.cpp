#include "foundation/Typy.h"
