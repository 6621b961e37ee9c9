#include "base/Deliverable.h"

const cmn::Deliverable cmn::linkedDeliverable { .productName = "Korvane Vorda", .isPlugIn = false };
