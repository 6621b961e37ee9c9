#pragma once

// The command ids live where the engine can reach them too; this name stays for the screens that include it here.
#include "base/VyrCommands.h"
