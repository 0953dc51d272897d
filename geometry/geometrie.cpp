#include "geometry/geometrie.h"
