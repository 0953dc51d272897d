#include "scene/scena.h"
