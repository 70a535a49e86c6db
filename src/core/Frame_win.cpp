#include "core/Frame.h"

FrameRecord Frame;
