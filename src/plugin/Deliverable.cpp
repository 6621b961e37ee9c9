#include "base/Deliverable.h"

const cmn::Deliverable cmn::linkedDeliverable { .productName = "Korvane Vorda Plugin", .isPlugIn = true };
