#include <gtest/gtest.h>
#include "lab/lab.h"
TEST(Lab, Placeholder) {}
