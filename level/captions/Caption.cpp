#include "level/captions/Caption.h"

int Caption::index = 0;

void Caption::Created() {}
