#include "tests/support/TestDoubles.h"
